// The real game opened at the grown-ups' corner's keep page, on settings and progress
// files of a test folder (its documents folder too, handed over by a test platform).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/grown_up_gate.h"
#include "engine/core/platform_services.h"
#include "engine/settings/settings_store.h"
#include "engine/settings/user_files.h"
#include "engine/ui/graphics.h"
#include "tests/support/real_game.h"
#include "tracing/practice/progress.h"

namespace fs = std::filesystem;
namespace practice = tracing::practice;

// The desktop's documents folder (a test folder), or with `later` a browser's picker: the
// answer waits until the test gives it.
class UserFiles : public engine::PlatformServices {
public:
    bool openUrl(const std::string&) override { return false; }
    // Saving is done at once, even with `later` set: the bytes land in `folder`, so a test can
    // read an export back straight after the tap.
    engine::UserFileOutcome saveUserFile(const std::string& name, const std::string& mime, const std::string& bytes) override {
        savedMime = mime;
        return engine::saveUserFileIn(folder, name, bytes);
    }
    void openUserFile(const std::string& name, const std::string& accept, std::size_t maxBytes,
                      engine::UserFileAnswer answer) override {
        askedAccept = accept;
        askedMax = maxBytes;
        // The earlier callback must run before the next line overwrites it, or that ask would
        // never get an answer.
        if (later && pending) pending({engine::UserFileChosen::Result::Cancelled, {}, "asked again"});  // as a browser does
        if (later) pending = std::move(answer);
        else answer(engine::readUserFileIn(folder, name, maxBytes));
    }
    void answer(engine::UserFileChosen chosen) {
        ASSERT_TRUE(pending) << "nobody asked for a file";
        // Moved out and cleared before the call, so a callback that asks for another file can
        // store its new answer without it being wiped afterwards. Each ask takes one answer.
        engine::UserFileAnswer a = std::move(pending);
        pending = nullptr;
        a(std::move(chosen));
    }

    std::string folder;
    bool later = false;
    engine::UserFileAnswer pending;
    std::string savedMime, askedAccept;
    std::size_t askedMax = 0;
};

// The engine belongs to the base and outlives the members here, yet it is handed references to two
// of them, so the destructor has to withdraw both.
class CornerFixture : public RealGame<> {
protected:
    CornerFixture() {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
        // Each test gets its own folder.
        char pattern[] = "/tmp/corner_keepXXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir / "docs");
        files.folder = (dir / "docs").string();
        settings = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string());
        engine.provide<engine::SettingsStore>(*settings);
        engine.provide<engine::PlatformServices>(files);
    }
    ~CornerFixture() override {
        engine.withdraw<engine::PlatformServices>();
        engine.withdraw<engine::SettingsStore>();
        // The store goes before the folder that holds its file.
        settings.reset();
        fs::remove_all(dir);
    }
    // Walks from the start scene through the gate to the keep page. A failed ASSERT leaves only
    // this helper, and the calling test runs on.
    void toKeepPage() {
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
        tap("Btn_GrownUps");
        engine::GameObject* o = engine.world().find("GrownUpGate");
        auto* gate = o ? o->GetComponent<app::GrownUpGate>() : nullptr;
        ASSERT_NE(gate, nullptr);
        const std::string sum = std::to_string(gate->sum());
        // The sum is typed digit by digit and must have two of them: 14 taps Key_1, then Key_4.
        tap("Key_" + sum.substr(0, 1));
        tap("Key_" + sum.substr(1, 1));
        platform.runFrames(2);
        ASSERT_EQ(engine.activeSceneName(), "GrownUps");
        tap("Btn_Keep");
    }
    std::string text(const std::string& name) const {
        engine::GameObject* o = engine.world().find(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing object or Text gives "?", so the caller's expectation fails with a readable
        // value instead of a crash.
        return t ? t->text : "?";
    }
    std::string childWords(int n) const {
        // The words sit on the button's first child object, not on the button itself.
        engine::GameObject* o = engine.world().find("Child_" + std::to_string(n));
        if (!o || o->children().empty()) return "(hidden)";
        auto* t = o->children()[0]->GetComponent<engine::Text>();
        return t ? t->text : "?";
    }
    std::string progressPath() const { return practice::ProgressStore::pathBeside(settings->path()); }
    // A file that cannot be opened reads as an empty string, so callers check for that before
    // using the bytes.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    UserFiles files;
    std::unique_ptr<engine::SettingsStore> settings;
};

