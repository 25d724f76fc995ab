/*
 * Records the hooks a component receives as text entries in a journal held by shared pointer, so
 * that components given the same journal leave one ordered list a test can compare. Create, update
 * and destroy also run an optional callback, after the entry is written, so whatever the callback
 * causes is recorded behind it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace baize::engine::testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal MakeJournal() {
    return std::make_shared<std::vector<std::string>>();
}

// Writes "<label>:<hook>" into a shared journal for every hook it receives.
class Recorder : public Cloneable<Recorder> {
public:
    Recorder(Journal journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    // An empty function is skipped, so a test sets just the ones it needs.
    std::function<void(Recorder&)> onDestroy;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onCreate;

protected:
    void OnCreate() override {
        Note("create");
        if (onCreate) {
            onCreate(*this);
        }
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override {
        Note("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDestroy() override {
        Note("destroy");
        if (onDestroy) {
            onDestroy(*this);
        }
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    // A label "a" and the hook "update" give "a:update".
    void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    Journal journal_;
    std::string label_;
};

}  // namespace baize::engine::testing
