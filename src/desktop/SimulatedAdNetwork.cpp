/*
 * Plays an ad network with one worker thread: loads and ad events become timed jobs, run one at a
 * time in order of due time. An ad draws a load's outcome on the caller's thread and posts a job
 * that delivers it. Showing a full-screen ad hands a card to StandInAd, whose closing is posted
 * back as further events. `_mutex` guards the queue and the outcome draw, while an ad's State has
 * its own mutex for its events.
 */
#include "desktop/SimulatedAdNetwork.h"

#include <algorithm>
#include <chrono>

#include "desktop/StandInAd.h"

namespace desktop {
namespace {

std::string FailureMessage(int code) {
    switch (code) {
        case 0:
            return "Internal error.";
        case 1:
            return "Invalid request.";
        case 2:
            return "Network error.";
        default:
            return "No fill.";
    }
}

}  // namespace

// One ad object. Its state is shared with the jobs on the network's thread; once the ad is gone no
// event is raised (the lock makes the destructor wait for an event under way).
class SimulatedAd : public engine::Ad {
  public:
    // `format` and `unitId` are set in the constructor and not changed after, so they are read
    // without the lock; `loaded` and `loading` are atomic because the caller's thread and the
    // network's both touch them.
    struct State {
        std::mutex mutex;
        bool alive = true;
        engine::AdEvents events;
        std::atomic<bool> loaded{false};
        std::atomic<bool> loading{false};
        engine::AdFormat format;
        std::string unitId;
    };

    SimulatedAd(SimulatedAdNetwork& network, engine::AdFormat format, std::string unitId,
                engine::AdEvents events)
        : _network(network), _state(std::make_shared<State>()) {
        _state->events = std::move(events);
        _state->format = format;
        _state->unitId = std::move(unitId);
    }
    ~SimulatedAd() override {
        if (_banner)
            StandInAd::RemoveBanner();
        std::lock_guard lock(_state->mutex);
        _state->alive = false;
    }

    void Load(const engine::AdRequest&) override {
        // A second Load while one is pending is dropped, with no event of its own.
        if (_state->loading.exchange(true))
            return;
        int outcome = _network.NextOutcome();
        std::shared_ptr<State> state = _state;
        _network.Post(_network.settings.latencySeconds, [state, outcome] {
            // Cleared before the event is raised, so that a handler may call Load again at once.
            state->loading = false;
            if (outcome == 0)
                state->loaded = true;
            Raise(state, [&](engine::AdEvents& e) {
                if (outcome == 0) {
                    if (e.onLoaded)
                        e.onLoaded();
                } else if (e.onFailedToLoad) {
                    e.onFailedToLoad({outcome, FailureMessage(outcome)});
                }
            });
        });
    }

    bool IsLoaded() const override { return _state->loaded.load(); }

    void Show() override {
        std::shared_ptr<State> state = _state;
        SimulatedAdNetwork& network = _network;
        if (state->format == engine::AdFormat::Banner) {
            if (state->loaded)
                _banner = StandInAd::ShowBanner(state->unitId);
            return;
        }
        // One load pays for one showing: the exchange takes the loaded mark, so a second Show
        // without a new Load gets onFailedToShow with code 4. A banner has returned above and
        // keeps its mark.
        if (!state->loaded.exchange(false)) {
            network.Post(0, [state] {
                Raise(state, [](engine::AdEvents& e) {
                    if (e.onFailedToShow)
                        e.onFailedToShow({4, "Ad not ready."});
                });
            });
            return;
        }
        // Posted before the card is made, so onOpening precedes onClosed even when ShowCard,
        // finding no engine, calls card.onClosed at once.
        network.Post(0, [state] {
            Raise(state, [](engine::AdEvents& e) {
                if (e.onOpening)
                    e.onOpening();
            });
        });
        bool rewarded = state->format == engine::AdFormat::RewardedVideo ||
                        state->format == engine::AdFormat::RewardedInterstitial;
        StandInAd::Card card;
        card.rewarded = rewarded;
        card.closeAfterSeconds = network.settings.closeAfterSeconds;
        card.videoSeconds = rewarded ? network.settings.videoSeconds : 0;
        card.muted = network.IsMuted();
        card.unitId = state->unitId;
        std::weak_ptr<int> life = network._life;
        // The card can close after the network is destroyed; `life` has then expired and the
        // reference `network` must not be used.
        card.onClosed = [&network, life, state, rewarded](bool watched) {
            if (life.expired())
                return;
            network.Post(0, [state, rewarded, watched] {
                Raise(state, [&](engine::AdEvents& e) {
                    // A card that isn't rewarded also reports `watched` as true, hence the test of
                    // `rewarded`. The reward comes before onClosed.
                    if (rewarded && watched && e.onRewarded)
                        e.onRewarded({"coins", 1});
                    if (e.onClosed)
                        e.onClosed();
                });
            });
        };
        StandInAd::ShowCard(std::move(card));
    }

    void Hide() override {
        if (_banner)
            StandInAd::RemoveBanner();
        _banner = false;
    }

  private:
    template <class F>
    static void Raise(const std::shared_ptr<State>& state, F&& f) {
        // Handlers run with this lock held, so one must not destroy its own ad: the destructor
        // takes the same mutex.
        std::lock_guard lock(state->mutex);
        if (state->alive)
            f(state->events);
    }

    SimulatedAdNetwork& _network;
    std::shared_ptr<State> _state;
    bool _banner = false;
};

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdsSettings s, std::uint64_t seed)
    : settings(std::move(s)), _random(seed), _thread([this] { Loop(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(_mutex);
        // Once `_stop` is set, Post queues nothing more. Waiting jobs are discarded unrun; one
        // already running finishes before join returns.
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

double SimulatedAdNetwork::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SimulatedAdNetwork::Initialize(std::function<void(std::vector<engine::AdapterStatus>)> onComplete) {
    Post(settings.initSeconds, [onComplete = std::move(onComplete)] {
        onComplete({{"SimulatedNetwork", true, "Stand-in ads of the desktop build"},
                    {"SimulatedMediation", false, "No mediated network on the desktop"}});
    });
}

void SimulatedAdNetwork::SetRequestConfiguration(const engine::AdRequestConfiguration& configuration) {
    std::lock_guard lock(_mutex);
    _configuration = configuration;
}

engine::AdRequestConfiguration SimulatedAdNetwork::Configuration() const {
    std::lock_guard lock(_mutex);
    return _configuration;
}

void SimulatedAdNetwork::SetMediationConsent(const std::string& name, bool value) {
    std::lock_guard lock(_mutex);
    _consent[name] = value;
}

std::unique_ptr<engine::Ad> SimulatedAdNetwork::CreateAd(engine::AdFormat format, const std::string& unitId,
                                                         engine::AdEvents events) {
    return std::make_unique<SimulatedAd>(*this, format, unitId, std::move(events));
}

int SimulatedAdNetwork::NextOutcome() {
    std::lock_guard lock(_mutex);
    // With a fillRate of 0.8 a draw of 0.5 fills. Failures take the codes in turn: {2, 3} gives 2,
    // 3, 2. An empty list gives 3, and a 0 in the list counts as a fill.
    if (_random.NextFloat() < settings.fillRate)
        return 0;
    if (settings.failureCodes.empty())
        return 3;
    int code = settings.failureCodes[_failureTurn % settings.failureCodes.size()];
    ++_failureTurn;
    return code == 0 ? 0 : code;
}

void SimulatedAdNetwork::Post(double delay, std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stop)
            return;
        _jobs.push_back({Now() + delay, _order++, std::move(job)});
    }
    _wake.notify_all();
}

void SimulatedAdNetwork::WaitIdle() {
    std::unique_lock lock(_mutex);
    // `_running` covers a job already taken off the queue. A job must not call this, as it would
    // wait for itself.
    _idle.wait(lock, [this] { return _jobs.empty() && !_running; });
}

void SimulatedAdNetwork::Loop() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        if (_jobs.empty()) {
            _idle.notify_all();
            _wake.wait(lock);
            continue;
        }
        // Searched afresh after each wake, as a job posted meanwhile may be due sooner than the
        // one waited for.
        auto next = std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        double wait = next->due - Now();
        if (wait > 0) {
            _wake.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        // Moved out before the erase, which invalidates `next`. The lock is let go during the run
        // because a handler may call Load, which needs it.
        std::function<void()> run = std::move(next->run);
        _jobs.erase(next);
        _running = true;
        lock.unlock();
        run();
        lock.lock();
        _running = false;
    }
    _idle.notify_all();
}

}  // namespace desktop
