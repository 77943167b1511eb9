#pragma once
// HTTP requests for the services (remote configuration, the install-referrer report, analytics
// uploads). Certificate checks are always on; every request has a timeout and a cap on the answer's
// size. Perform blocks its caller, so the game only calls it from HttpWorker's thread, never from a
// frame. At quit every transfer is cut short (AbortTransfers), so that no dead server holds the exit.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    // A configuration is a few KB; no answer the game reads comes near this.
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 5;
    std::size_t maxBodyBytes = kMaxBodyBytes;  // a longer answer ends the transfer as failed
    // A header carries a key: only sent where SafeForSecret allows it.
    bool carriesSecret = false;
};

struct HttpResponse {
    int status = 0;  // 0 when no answer came (refused, timeout, bad address, too long, aborted)
    std::string body;
    std::string error;  // why no answer came
    bool Ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
  public:
    // Only http and https addresses are fetched; anything else fails without a request. Plain http to
    // this machine never goes through a proxy: a proxy's own loopback is not ours.
    static HttpResponse Perform(const HttpRequest& request);

    // What the game sends or takes may cross the network to this address: https, or plain http to this
    // machine only ("localhost", 127.0.0.0/8, [::1]). Decided on the parsed address, not its text.
    static bool IsProtected(const std::string& url);
    // A secret (an access key) may go to this address: protected, and no user name or password in it.
    static bool SafeForSecret(const std::string& url);

    // The game is quitting: transfers under way end now and later ones fail at once. What was not sent
    // stays where it was for the next run.
    static void AbortTransfers();
    // Transfers may run again (a new run of the game in the same process: tests).
    static void AllowTransfers();

    // "a=1&b=x%20y": each name and value percent-encoded.
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
};

// One background thread that runs HTTP jobs in order; the answer goes to `done` on that thread (hand
// it to the main-thread dispatcher). The destructor finishes the job under way and drops the rest.
class HttpWorker {
  public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Send(HttpRequest request, std::function<void(HttpResponse)> done);
    // Any job: the worker's thread runs it.
    void Run(std::function<void()> job);
    // Waits until every job queued so far has finished (tests, quitting).
    void Drain();

    // The process's worker, made on first use.
    static HttpWorker& Shared();

  private:
    void Loop();
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
