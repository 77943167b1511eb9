#pragma once
// HTTP requests for the services (remote configuration, the install-referrer report, analytics
// uploads). Certificate checks are always on; every request has a timeout. Perform blocks its caller,
// so the game only calls it from HttpWorker's thread, never from a frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 5;
};

struct HttpResponse {
    int status = 0;  // 0 when no answer came (refused, timeout, bad address)
    std::string body;
    std::string error;  // why no answer came
    bool Ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
  public:
    // Only http and https addresses are fetched; anything else fails without a request.
    static HttpResponse Perform(const HttpRequest& request);
    // A secret (an access key) may go to this address: https, or plain http to this machine only.
    static bool SafeForSecret(const std::string& url);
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
