#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>

namespace engine {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurl() {
    static CurlGlobal global;
}

// The transfers under way, so that quitting can wake each one out of its wait and end it.
struct LiveTransfers {
    std::mutex mutex;
    std::set<CURLM*> waiting;
    std::atomic<bool> aborting{false};
};

// Never destroyed: the worker's thread may still look at it while static objects go at exit.
LiveTransfers& Live() {
    static LiveTransfers* live = new LiveTransfers;
    return *live;
}

struct Sink {
    std::string* body;
    std::size_t cap;
    bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    Sink& sink = *static_cast<Sink*>(out);
    std::size_t bytes = size * count;
    if (sink.body->size() + bytes > sink.cap) {
        sink.tooLarge = true;
        return 0;  // ends the transfer
    }
    sink.body->append(data, bytes);
    return bytes;
}

// The parts of an address that decide where it goes, as libcurl itself reads them.
struct ParsedUrl {
    bool valid = false;
    std::string scheme, host;
    bool hasUserInfo = false;
};

ParsedUrl Parse(const std::string& url) {
    ParsedUrl parsed;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return parsed;
    auto part = [&](CURLUPart which, std::string& out) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, 0) != CURLUE_OK || !text)
            return false;
        out = text;
        curl_free(text);
        return true;
    };
    std::string ignored;
    if (!part(CURLUPART_SCHEME, parsed.scheme) || !part(CURLUPART_HOST, parsed.host))
        return parsed;
    parsed.hasUserInfo = part(CURLUPART_USER, ignored) || part(CURLUPART_PASSWORD, ignored);
    for (char& c : parsed.scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    parsed.valid = parsed.scheme == "http" || parsed.scheme == "https";
    return parsed;
}

// "localhost", 127.0.0.0/8 or ::1; any other name could resolve anywhere.
bool IsLoopbackHost(const std::string& host) {
    if (strcasecmp(host.c_str(), "localhost") == 0)
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        std::string inner = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 &&
               std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    }
    return false;
}

bool IsPlainToThisMachine(const ParsedUrl& url) {
    return url.valid && url.scheme == "http" && IsLoopbackHost(url.host);
}

// Runs the transfer in a multi handle, so that AbortTransfers can wake it from its wait at once.
CURLcode RunTransfer(CURL* c, bool& aborted) {
    LiveTransfers& live = Live();
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi.get(), c);
    {
        std::lock_guard lock(live.mutex);
        live.waiting.insert(multi.get());
    }
    int running = 1;
    while (running > 0) {
        if (live.aborting) {
            aborted = true;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK)
            break;
    }
    {
        std::lock_guard lock(live.mutex);
        live.waiting.erase(multi.get());
    }
    CURLcode result = aborted ? CURLE_ABORTED_BY_CALLBACK : CURLE_RECV_ERROR;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (!aborted && message->msg == CURLMSG_DONE && message->easy_handle == c)
            result = message->data.result;
    curl_multi_remove_handle(multi.get(), c);
    return result;
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    EnsureCurl();
    ParsedUrl url = Parse(request.url);
    if (!url.valid) {
        response.error = "not an http or https address";
        return response;
    }
    if (request.carriesSecret && !SafeForSecret(request.url)) {
        response.error = "a key is not sent to this address";
        return response;
    }
    if (Live().aborting) {
        response.error = "aborted: the game is quitting";
        return response;
    }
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
    if (IsPlainToThisMachine(url))
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    long ms = static_cast<long>(request.timeoutSeconds * 1000);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    Sink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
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
    bool aborted = false;
    CURLcode code = RunTransfer(c, aborted);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        if (aborted)
            response.error = "aborted: the game is quitting";
        else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            response.error = "answer longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        else
            response.error = curl_easy_strerror(code);
        response.body.clear();
        return response;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

bool HttpClient::IsProtected(const std::string& url) {
    ParsedUrl parsed = Parse(url);
    return parsed.valid && (parsed.scheme == "https" || IsPlainToThisMachine(parsed));
}

bool HttpClient::SafeForSecret(const std::string& url) {
    return IsProtected(url) && !Parse(url).hasUserInfo;
}

void HttpClient::AbortTransfers() {
    LiveTransfers& live = Live();
    std::lock_guard lock(live.mutex);
    live.aborting = true;
    for (CURLM* multi : live.waiting)
        curl_multi_wakeup(multi);
}

void HttpClient::AllowTransfers() {
    Live().aborting = false;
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

}  // namespace engine
