/*
 * Lets a test decide when each ad event happens. The game's calls land in public fields, and
 * CreateAd puts a State in `ads` that the test shares with the ad object handed to the game.
 * Loaded, FailLoad, Reward and Closed find the newest live ad of a format through Latest and run
 * its stored callback by OffThread, so the game must have created such an ad first, just as
 * Initialize must come before FinishInit. The callback has returned when the helper does, but work
 * the game hands to its main thread still needs a frame.
 */
#pragma once
// An ad network double driven by the test: it records what the game asked for and raises the events
// the test chooses, each on a thread of its own (joined before returning), as a real network would.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AdNetwork.h"

class ScriptedAdNetwork : public engine::AdNetwork {
  public:
    struct State {
        engine::AdFormat format;
        std::string unitId;
        engine::AdEvents events;
        int loads = 0;
        int shows = 0;
        bool loaded = false;
        bool alive = true;
        engine::AdRequest lastRequest;
    };

    class ScriptedAd : public engine::Ad {
      public:
        explicit ScriptedAd(std::shared_ptr<State> state) : _state(std::move(state)) {}
        // The State outlives the ad because `ads` holds it too; this flag makes Latest pass over
        // ads the game has dropped.
        ~ScriptedAd() override { _state->alive = false; }
        void Load(const engine::AdRequest& request) override {
            ++_state->loads;
            _state->lastRequest = request;
        }
        bool IsLoaded() const override { return _state->loaded; }
        void Show() override { ++_state->shows; }

      private:
        std::shared_ptr<State> _state;
    };

    // Held until FinishInit, so a test can look at the game between its request to initialize and
    // the completion.
    std::function<void(std::vector<engine::AdapterStatus>)> pendingInit;
    engine::AdRequestConfiguration configuration;
    std::map<std::string, bool> consent;
    std::vector<std::shared_ptr<State>> ads;  // every ad object made, in order
    bool muted = false;
    int initializeCalls = 0;

    void Initialize(std::function<void(std::vector<engine::AdapterStatus>)> onComplete) override {
        ++initializeCalls;
        pendingInit = std::move(onComplete);
    }
    void SetRequestConfiguration(const engine::AdRequestConfiguration& c) override { configuration = c; }
    void SetAppMuted(bool m) override { muted = m; }
    void SetPauseOnBackground(bool) override {}
    void SetMediationConsent(const std::string& name, bool value) override { consent[name] = value; }
    std::unique_ptr<engine::Ad> CreateAd(engine::AdFormat format, const std::string& unitId,
                                         engine::AdEvents events) override {
        // The values follow the order of State's fields, so a field added in the middle has to be
        // added here too.
        auto state = std::make_shared<State>(State{format, unitId, std::move(events), 0, 0, false, true, {}});
        ads.push_back(state);
        return std::make_unique<ScriptedAd>(state);
    }

    // The newest live ad of `format`, or nullptr.
    std::shared_ptr<State> Latest(engine::AdFormat format) const {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it)
            if ((*it)->format == format && (*it)->alive)
                return *it;
        return nullptr;
    }
    // Ads the game has destroyed count as well, unlike in Latest.
    int Count(engine::AdFormat format) const {
        int n = 0;
        for (const auto& ad : ads)
            n += ad->format == format;
        return n;
    }

    // Network-thread events.
    void FinishInit() {
        auto done = std::move(pendingInit);
        OffThread([&] { done({{"sim.adapter", true, "ok"}}); });
    }
    void Loaded(engine::AdFormat format) {
        auto ad = Latest(format);
        // Set before the event, so that a callback which asks IsLoaded already gets true.
        ad->loaded = true;
        OffThread([&] { ad->events.onLoaded(); });
    }
    void FailLoad(engine::AdFormat format, int code = 3) {
        auto ad = Latest(format);
        OffThread([&] { ad->events.onFailedToLoad({code, "No fill."}); });
    }
    void Reward(engine::AdFormat format) {
        auto ad = Latest(format);
        OffThread([&] { ad->events.onRewarded({"coins", 1}); });
    }
    void Closed(engine::AdFormat format) {
        auto ad = Latest(format);
        ad->loaded = false;
        OffThread([&] { ad->events.onClosed(); });
    }

    template <class F>
    static void OffThread(F f) {
        std::thread thread(f);
        // Joining here keeps the callers' by-reference captures valid while the thread runs, and
        // makes what the callback changed visible to the test.
        thread.join();
    }
};
