#pragma once
// A headless engine with a fresh store, the dispatcher and an HTTP worker, for the services that talk
// to local servers. Pump() lets the worker and the main thread take turns until both are idle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameMaster.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/Prefs.h"
#include "data/StoreFixture.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/store/MemoryPrefStore.h"

class ServiceTest : public StoreFixture {
  public:
    void SetUp() override {
        StoreFixture::SetUp();
        CPlayerPrefs::useRijndael(true);
        engine::MainThreadDispatcher::Clear();
        engine::MainThreadDispatcher::SetMainThread();
        engine::Node::Create("Dispatcher")->AddComponent<engine::MainThreadDispatcher>();
        folder = std::filesystem::temp_directory_path() /
                 ("sarumpa-svc-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        worker.reset();
        std::filesystem::remove_all(folder);
    }

    void Pump(int rounds = 8) {
        for (int i = 0; i < rounds; ++i) {
            worker->Drain();
            engine.RunFrame(1.0 / 60);
        }
    }

    engine::Engine engine;
    std::unique_ptr<engine::HttpWorker> worker = std::make_unique<engine::HttpWorker>();
    std::filesystem::path folder;
};
