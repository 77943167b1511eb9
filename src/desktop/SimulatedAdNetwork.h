#pragma once
// The desktop's ad network: loads succeed or fail on a schedule set in the settings (fill rate,
// latency, failure codes), every event comes from the network's own thread as with a real one, and a
// shown ad is a clearly labelled stand-in drawn by the game: a full-screen card for interstitials and
// videos (its close button appears after a few seconds; a video pays only when watched to the end) and
// a strip at the bottom for the banner.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Random.h"
#include "platform/services/AdNetwork.h"
#include "services/ServicesConfig.h"

namespace desktop {

class SimulatedAdNetwork : public engine::AdNetwork {
  public:
    explicit SimulatedAdNetwork(SimulatedAdsSettings settings, std::uint64_t seed = 7);
    ~SimulatedAdNetwork() override;

    void Initialize(std::function<void(std::vector<engine::AdapterStatus>)> onComplete) override;
    void SetRequestConfiguration(const engine::AdRequestConfiguration& configuration) override;
    void SetAppMuted(bool muted) override { _muted = muted; }
    void SetPauseOnBackground(bool) override {}
    void SetMediationConsent(const std::string& name, bool value) override;
    std::unique_ptr<engine::Ad> CreateAd(engine::AdFormat format, const std::string& unitId,
                                         engine::AdEvents events) override;

    bool IsMuted() const { return _muted; }
    engine::AdRequestConfiguration Configuration() const;
    // Runs `job` on the network's thread after `delay` seconds of wall time.
    void Post(double delay, std::function<void()> job);
    // Waits until no job is due within `horizon` seconds (tests).
    void WaitIdle();

    const SimulatedAdsSettings settings;

  private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Loop();
    double Now() const;
    // Decides the outcome of one load: 0 for a fill, else a failure code.
    int NextOutcome();

    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::vector<Job> _jobs;
    std::uint64_t _order = 0;
    bool _stop = false;
    bool _running = false;
    std::atomic<bool> _muted{false};
    engine::AdRequestConfiguration _configuration;
    std::map<std::string, bool> _consent;
    engine::Random _random;
    std::size_t _failureTurn = 0;
    std::shared_ptr<int> _life = std::make_shared<int>(0);  // a card outliving the network posts nothing
    std::thread _thread;

    friend class SimulatedAd;
};

}  // namespace desktop
