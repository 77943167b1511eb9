#include "platform/net/MainThreadDispatcher.h"

#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/scene/Engine.h"

namespace engine {
namespace {

struct Queued {
    MainThreadDispatcher::Action action;
    int frame = -1;  // frame it was queued in from the main thread; -1 from another thread
};

struct Queue {
    std::mutex mutex;
    std::deque<Queued> items;
    std::atomic<std::size_t> size{0};
    std::atomic<bool> mainThreadKnown{false};
    std::thread::id mainThread;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

int CurrentFrame() {
    return Engine::Exists() ? Engine::Current().clock.frameCount : 0;
}

}  // namespace

MainThreadDispatcher::MainThreadDispatcher() {
    instance = this;
    if (!TheQueue().mainThreadKnown.load())
        SetMainThread();
}

MainThreadDispatcher::~MainThreadDispatcher() {
    if (instance == this)
        instance = nullptr;
}

void MainThreadDispatcher::Update() {
    if (instance == this)
        RunPending();
}

void MainThreadDispatcher::Enqueue(Action action) {
    if (!action)
        return;
    Queue& queue = TheQueue();
    int frame = OnMainThread() ? CurrentFrame() : -1;
    std::lock_guard lock(queue.mutex);
    queue.items.push_back({std::move(action), frame});
    queue.size.store(queue.items.size());
}

void MainThreadDispatcher::RunPending() {
    Queue& queue = TheQueue();
    if (queue.size.load(std::memory_order_acquire) == 0)
        return;
    int now = CurrentFrame();
    // Taken out one by one so that an action may queue more (they wait for the next frame) and the
    // lock is never held while game code runs.
    std::vector<Action> due;
    {
        std::lock_guard lock(queue.mutex);
        while (!queue.items.empty() && (queue.items.front().frame < 0 || queue.items.front().frame < now)) {
            due.push_back(std::move(queue.items.front().action));
            queue.items.pop_front();
        }
        // Queued from another thread after an action of this frame: keep the order, wait too.
        queue.size.store(queue.items.size());
    }
    for (Action& action : due)
        action();
}

std::size_t MainThreadDispatcher::Pending() {
    return TheQueue().size.load();
}

void MainThreadDispatcher::Clear() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.items.clear();
    queue.size.store(0);
}

void MainThreadDispatcher::SetMainThread() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.mainThread = std::this_thread::get_id();
    queue.mainThreadKnown.store(true);
}

bool MainThreadDispatcher::OnMainThread() {
    Queue& queue = TheQueue();
    if (!queue.mainThreadKnown.load())
        return true;
    std::lock_guard lock(queue.mutex);
    return queue.mainThread == std::this_thread::get_id();
}

}  // namespace engine
