// The real game opened at the grown-ups' corner's keep page, on settings and progress
// files of a test folder (its documents folder too).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/grown_up_gate.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "tests/support/real_game.h"
#include "tracing/practice/progress.h"

namespace fs = std::filesystem;
namespace practice = tracing::practice;

class CornerFixture : public RealGame<> {
protected:
    CornerFixture() {
        char pattern[] = "/tmp/corner_keepXXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir / "docs");
        setenv("XDG_DOCUMENTS_DIR", (dir / "docs").c_str(), 1);
        settings = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string());
        engine.provide<engine::SettingsStore>(*settings);
    }
    ~CornerFixture() override {
        unsetenv("XDG_DOCUMENTS_DIR");
        engine.withdraw<engine::SettingsStore>();
        settings.reset();
        fs::remove_all(dir);
    }
    void toKeepPage() {
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
        tap("Btn_GrownUps");
        engine::GameObject* o = engine.world().find("GrownUpGate");
        auto* gate = o ? o->GetComponent<app::GrownUpGate>() : nullptr;
        ASSERT_NE(gate, nullptr);
        const std::string sum = std::to_string(gate->sum());
        tap("Key_" + sum.substr(0, 1));
        tap("Key_" + sum.substr(1, 1));
        platform.runFrames(2);
        ASSERT_EQ(engine.activeSceneName(), "GrownUps");
        tap("Btn_Keep");
    }
    std::string text(const std::string& name) const {
        engine::GameObject* o = engine.world().find(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "?";
    }
    std::string childWords(int n) const {
        engine::GameObject* o = engine.world().find("Child_" + std::to_string(n));
        if (!o || o->children().empty()) return "(hidden)";
        auto* t = o->children()[0]->GetComponent<engine::Text>();
        return t ? t->text : "?";
    }
    std::string progressPath() const { return practice::ProgressStore::pathBeside(settings->path()); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::unique_ptr<engine::SettingsStore> settings;
};

