#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace engine {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurl() {
    static CurlGlobal global;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

bool AllowedScheme(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    if (!AllowedScheme(request.url)) {
        response.error = "not an http or https address";
        return response;
    }
    EnsureCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "libcurl could not start";
        return response;
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    long ms = static_cast<long>(request.timeoutSeconds * 1000);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    if (request.method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (headers)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        response.body.clear();
        return response;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    auto encode = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (unsigned char ch : text) {
            if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
                out += static_cast<char>(ch);
            } else {
                out += '%';
                out += hex[ch >> 4];
                out += hex[ch & 15];
            }
        }
        return out;
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += encode(name) + "=" + encode(value);
    }
    return out;
}

// libcurl (and the TLS library under it) is set up before the thread starts, so that at exit the
// worker is joined before their cleanup runs: a thread still using them after it would crash or leak.
HttpWorker::HttpWorker() {
    EnsureCurl();
    _thread = std::thread([this] { Loop(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void HttpWorker::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    Run([request = std::move(request), done = std::move(done)] {
        HttpResponse response = HttpClient::Perform(request);
        if (done)
            done(std::move(response));
    });
}

void HttpWorker::Run(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stop)
            return;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void HttpWorker::Drain() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

HttpWorker& HttpWorker::Shared() {
    static HttpWorker worker;
    return worker;
}

void HttpWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_stop)
            break;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        job();
        lock.lock();
        _busy = false;
        if (_jobs.empty())
            _idle.notify_all();
    }
    _busy = false;
    _idle.notify_all();
}

bool HttpClient::SafeForSecret(const std::string& url) {
    if (url.rfind("https://", 0) == 0)
        return true;
    for (const std::string prefix : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (url.rfind(prefix, 0) == 0 &&
            (url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/'))
            return true;
    }
    return false;
}

}  // namespace engine
