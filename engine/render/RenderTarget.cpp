/*
 * Builds, moves and frees an offscreen framebuffer, and reads framebuffer pixels back into images.
 * Create assembles the colour texture and stencil buffer, checks that the driver accepts them, and
 * hands back an empty target if not. The framebuffer handle doubles as the validity flag, so
 * clearing it in Release is what makes a target invalid. Creating and reading both rebind the
 * previous framebuffer, so they can run in the middle of a pass.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>
#include <utility>

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

// The source's handles become 0, so its destructor deletes nothing that now belongs to this
// object.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : colour(std::move(other.colour)), framebuffer(std::exchange(other.framebuffer, 0)),
      stencil(std::exchange(other.stencil, 0)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // Frees this target's own objects first; overwriting the handles would leak them.
        Release();
        colour = std::move(other.colour);
        framebuffer = std::exchange(other.framebuffer, 0);
        stencil = std::exchange(other.stencil, 0);
    }
    return *this;
}

void RenderTarget::Release() {
    // A zero handle means nothing is owned, so releasing twice, or releasing an empty target,
    // deletes no buffers.
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (stencil != 0) glDeleteRenderbuffers(1, &stencil);
    framebuffer = 0;
    stencil = 0;
    colour = Texture();
}

RenderTarget RenderTarget::Create(int width, int height) {
    RenderTarget target;
    if (width <= 0 || height <= 0) {
        Log::Error("render target: size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
        return target;
    }
    // Remembered because building the target has to bind it, and the caller's binding must
    // survive.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    target.colour = Texture::Blank(width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour.Id(), 0);
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Some ES 2 drivers only take stencil packed with depth.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        // The same renderbuffer is re-specified as packed and attached at both points, so one
        // handle still owns everything.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                   ": framebuffer incomplete (status " + std::to_string(status) + ")");
        // Release zeroes the framebuffer handle, which is how the caller sees the failure through
        // Valid().
        target.Release();
    }
    return target;
}

Image RenderTarget::ReadPixels() const {
    if (!Valid()) return {};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The qualifier is needed: inside the class, the member ReadPixels hides the free function.
    Image image = engine::ReadPixels(0, 0, Width(), Height());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

Image ReadPixels(int x, int y, int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels());
    // GL returns the bottom row first, while images here start at the top.
    image.FlipVertically();
    return image;
}

} // namespace engine
