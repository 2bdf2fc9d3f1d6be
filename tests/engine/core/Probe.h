/*
 * A test component that turns lifecycle calls into text such as "probe.Start", so a test can
 * compare a whole sequence at once.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Records the hooks it receives, in order, into a shared journal.
struct Probe : engine::Behaviour<Probe> {
    // Not owned. While null, hooks go unrecorded, though updates still counts.
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    int updates = 0;

    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
