/*
 * Passes trigger contacts of objects tagged Bullet to the running Feeding, which decides whether
 * they count.
 */
#include "game/modes/Border.h"

#include "engine/physics2d/Collider.h"
#include "game/modes/Feeding.h"

namespace game {

void Border::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Bullet")) return;
    if (Feeding* feeding = Feeding::Instance()) feeding->BorderHit(other.GetAttachedBody());
}

} // namespace game
