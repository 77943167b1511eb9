/*
 * Sends HTTP requests with a libcurl that is loaded at run time, either directly on the calling
 * thread or in order on a worker thread. Perform checks the address, sets up the transfer and lets
 * RunTransfer drive it, while Collect gathers the answer up to a size limit. Running transfers are
 * listed in shared state, through which AbortTransfers wakes and ends them; new ones are refused
 * until AllowTransfers. HttpWorker runs queued jobs one at a time, and Send is a job that calls
 * Perform and hands on the response.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

namespace engine {
namespace {

// libcurl and the dozens of libraries under it are loaded at the first address used, not at start:
// with every remote address empty (the default) the game never loads them.
struct Curl {
    // The types come from curl's header, but nothing is linked: the pointers may be called only
    // after Load has returned true.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_free) free = nullptr;
    bool Load();
};

// The pointer's own type gives the cast, so a name must be paired with the member declared from
// the same function.
template <typename Call>
bool Find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// The chain stops at the first function not found, so global_init runs only once every pointer is
// set.
bool Curl::Load() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        library = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    // Never unloaded: its TLS library registers its own clean-up at exit.
    return Find(library, "curl_global_init", global_init) &&
           Find(library, "curl_global_cleanup", global_cleanup) &&
           Find(library, "curl_easy_init", easy_init) && Find(library, "curl_easy_cleanup", easy_cleanup) &&
           Find(library, "curl_easy_setopt", easy_setopt) &&
           Find(library, "curl_easy_getinfo", easy_getinfo) &&
           Find(library, "curl_easy_strerror", easy_strerror) &&
           Find(library, "curl_slist_append", slist_append) &&
           Find(library, "curl_slist_free_all", slist_free_all) &&
           Find(library, "curl_multi_init", multi_init) &&
           Find(library, "curl_multi_cleanup", multi_cleanup) &&
           Find(library, "curl_multi_add_handle", multi_add_handle) &&
           Find(library, "curl_multi_remove_handle", multi_remove_handle) &&
           Find(library, "curl_multi_perform", multi_perform) &&
           Find(library, "curl_multi_poll", multi_poll) &&
           Find(library, "curl_multi_info_read", multi_info_read) &&
           Find(library, "curl_multi_wakeup", multi_wakeup) && Find(library, "curl_url", url) &&
           Find(library, "curl_url_cleanup", url_cleanup) && Find(library, "curl_url_set", url_set) &&
           Find(library, "curl_url_get", url_get) && Find(library, "curl_free", free) &&
           global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

// Made (cheaply, nothing loaded) before the shared worker's thread starts, so that at exit the worker
// is joined before libcurl and its TLS library are cleaned up: a thread still using them after it
// would crash or leak. The library itself is loaded on the first call of Get, on any thread.
class CurlGlobal {
  public:
    // Cleanup must pair with a successful global_init; after a failed load the pointer may even be
    // null.
    ~CurlGlobal() {
        if (_loaded)
            _curl.global_cleanup();
    }
    // nullptr when libcurl cannot be loaded here.
    const Curl* Get() {
        // Threads that arrive together wait for the one load. A failure is remembered and not
        // tried again.
        std::call_once(_once, [this] { _loaded = _curl.Load(); });
        return _loaded ? &_curl : nullptr;
    }

  private:
    std::once_flag _once;
    Curl _curl;
    bool _loaded = false;
};

CurlGlobal& EnsureCurl() {
    static CurlGlobal global;
    return global;
}

// The transfers under way, so that quitting can wake each one out of its wait and end it.
struct LiveTransfers {
    // Guards the set. The flag is atomic because RunTransfer and Perform read it without the lock.
    std::mutex mutex;
    std::set<CURLM*> waiting;
    std::atomic<bool> aborting{false};
};

// Never destroyed: the worker's thread may still look at it while static objects go at exit.
LiveTransfers& Live() {
    static LiveTransfers* live = new LiveTransfers;
    return *live;
}

// What Collect needs for one transfer; tooLarge lets Perform tell an answer over the limit from
// other write errors.
struct Sink {
    std::string* body;
    std::size_t cap;
    bool tooLarge = false;
};

// Called by libcurl for each piece of the body. A piece that would pass the cap is dropped whole:
// with a cap of 100 and 90 bytes held, 20 more end the transfer, while 10 still fit.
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
    // Set last in Parse, once scheme and host are both read and the scheme is http or https.
    bool valid = false;
    std::string scheme, host;
    bool hasUserInfo = false;
};

// An empty address (no service set) is refused without loading libcurl; so is every address where it
// cannot be loaded.
ParsedUrl Parse(const std::string& url) {
    ParsedUrl parsed;
    const Curl* curl = url.empty() ? nullptr : EnsureCurl().Get();
    if (!curl)
        return parsed;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl->url(), curl->url_cleanup);
    // With flags of 0 libcurl does not guess a scheme, so an address without one is refused.
    if (!handle || curl->url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return parsed;
    auto part = [&](CURLUPart which, std::string& out) {
        char* text = nullptr;
        if (curl->url_get(handle.get(), which, &text, 0) != CURLUE_OK || !text)
            return false;
        out = text;
        // libcurl allocated the text, so libcurl must free it.
        curl->free(text);
        return true;
    };
    std::string ignored;
    if (!part(CURLUPART_SCHEME, parsed.scheme) || !part(CURLUPART_HOST, parsed.host))
        return parsed;
    // A missing part makes url_get fail, so either one succeeding means the address carries a
    // login.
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
    // libcurl gives an IPv6 host in its brackets, which inet_pton does not accept: "[::1]" becomes
    // "::1".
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
CURLcode RunTransfer(const Curl& curl, CURL* c, bool& aborted) {
    LiveTransfers& live = Live();
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl.multi_init(), curl.multi_cleanup);
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl.multi_add_handle(multi.get(), c);
    {
        // Listed before the flag is first read. AbortTransfers sets the flag under this same lock,
        // so either the loop below sees it or the wakeup reaches this handle; no abort falls
        // between.
        std::lock_guard lock(live.mutex);
        live.waiting.insert(multi.get());
    }
    // Starts at 1 so that the loop is entered; multi_perform then sets it to the number of
    // unfinished transfers.
    int running = 1;
    while (running > 0) {
        if (live.aborting) {
            aborted = true;
            break;
        }
        if (curl.multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        // Sleeps until there is network activity, a wakeup or a second has passed. A wakeup sent
        // just before the call still ends it at once.
        if (running > 0 && curl.multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK)
            break;
    }
    {
        // Must come before multi is destroyed on return, or AbortTransfers could wake a freed
        // handle.
        std::lock_guard lock(live.mutex);
        live.waiting.erase(multi.get());
    }
    // The answer when the loop ended without a finished transfer; a DONE message below replaces it
    // with the real result.
    CURLcode result = aborted ? CURLE_ABORTED_BY_CALLBACK : CURLE_RECV_ERROR;
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi.get(), &left))
        if (!aborted && message->msg == CURLMSG_DONE && message->easy_handle == c)
            result = message->data.result;
    // The easy handle belongs to Perform and has to leave the multi handle before either is
    // cleaned up.
    curl.multi_remove_handle(multi.get(), c);
    return result;
}

}  // namespace

// Blocks until the transfer ends. A failure sets error and leaves the body empty. An HTTP status
// such as 404 is not a failure here: it comes back in status with its body.
HttpResponse HttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    // Null for an empty address, but Parse calls that invalid, so past the url.valid check api is
    // set.
    const Curl* api = request.url.empty() ? nullptr : EnsureCurl().Get();
    if (!request.url.empty() && !api) {
        response.error = "libcurl could not be loaded";
        return response;
    }
    ParsedUrl url = Parse(request.url);
    if (!url.valid) {
        response.error = "not an http or https address";
        return response;
    }
    // Checked before anything is sent, so a refused secret never leaves the process.
    if (request.carriesSecret && !SafeForSecret(request.url)) {
        response.error = "a key is not sent to this address";
        return response;
    }
    if (Live().aborting) {
        response.error = "aborted: the game is quitting";
        return response;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->easy_init(), api->easy_cleanup);
    if (!curl) {
        response.error = "libcurl could not start";
        return response;
    }
    CURL* c = curl.get();
    api->easy_setopt(c, CURLOPT_URL, request.url.c_str());
    api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The first option checks the certificate's chain, the second that it was issued for this
    // host; https needs both.
    api->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not work with several threads.
    api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy overrides the proxy environment variables; otherwise an unencrypted request
    // meant for this machine could travel to a proxy elsewhere.
    if (IsPlainToThisMachine(url))
        api->easy_setopt(c, CURLOPT_PROXY, "");
    // 2.5 s becomes 2500. The total limit includes connecting, and libcurl reads a total of 0 as
    // no limit.
    long ms = static_cast<long>(request.timeoutSeconds * 1000);
    api->easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    api->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    // libcurl keeps this address, so the sink must live until RunTransfer returns.
    Sink sink{&response.body, request.maxBodyBytes};
    // Stops early when the server announces a longer body; Collect counts the bytes for answers
    // that announce no length.
    api->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    api->easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    api->easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    if (request.method == "POST") {
        api->easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so request must stay unchanged during the transfer. The
        // explicit size lets it contain zero bytes.
        api->easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
        api->easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    // slist_append copies each line, so the temporary strings may go, but the list itself must
    // last until the transfer is over.
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = api->slist_append(headers, (name + ": " + value).c_str());
    if (headers)
        api->easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    bool aborted = false;
    CURLcode code = RunTransfer(*api, c, aborted);
    api->slist_free_all(headers);
    if (code != CURLE_OK) {
        if (aborted)
            response.error = "aborted: the game is quitting";
        else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            response.error = "answer longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        else
            response.error = api->easy_strerror(code);
        // Part of an answer may have arrived before the failure; callers must not take it for a
        // whole one.
        response.body.clear();
        return response;
    }
    long status = 0;
    api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

// True for https to any host, and for plain http only when the host is a loopback one.
bool HttpClient::IsProtected(const std::string& url) {
    ParsedUrl parsed = Parse(url);
    return parsed.valid && (parsed.scheme == "https" || IsPlainToThisMachine(parsed));
}

// Also refuses an address that carries a user name or password itself.
bool HttpClient::SafeForSecret(const std::string& url) {
    return IsProtected(url) && !Parse(url).hasUserInfo;
}

// Does not wait for the transfers to end. The lock keeps each listed handle alive, since
// RunTransfer takes it off the list before destroying it.
void HttpClient::AbortTransfers() {
    LiveTransfers& live = Live();
    std::lock_guard lock(live.mutex);
    live.aborting = true;
    // A transfer under way means libcurl is loaded.
    const Curl* curl = live.waiting.empty() ? nullptr : EnsureCurl().Get();
    for (CURLM* multi : live.waiting)
        curl->multi_wakeup(multi);
}

void HttpClient::AllowTransfers() {
    Live().aborting = false;
}

// Makes "name=value" pairs joined by "&": the field q with "a b&c" becomes "q=a%20b%26c". Spaces
// turn into %20, not "+".
std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    auto encode = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // Unsigned, because a negative char would index outside hex and is undefined for isalnum.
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
        // Even a field with empty name and value adds "=", so an empty out means the first field.
        if (!out.empty())
            out += '&';
        out += encode(name) + "=" + encode(value);
    }
    return out;
}

// libcurl's holder is made before the thread starts, so that at exit the worker is joined before
// libcurl's cleanup runs (see CurlGlobal).
HttpWorker::HttpWorker() {
    EnsureCurl();
    // Started in the body, when the members that Loop uses are already built.
    _thread = std::thread([this] { Loop(); });
}

// Jobs not yet begun are dropped and their callbacks never run. The job under way is finished
// first, so a long transfer delays the join unless AbortTransfers ends it.
HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

// done runs on the worker's thread, not the caller's, and later jobs wait until it returns.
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
        // Once stopping, a job is dropped without notice.
        if (_stop)
            return;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

// A running job has already left the queue, so _busy must be checked too. Calling this from a job
// would wait forever, as that job keeps _busy set.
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
        // The condition guards against spurious wakeups and against a notify sent before the wait
        // began.
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_stop)
            break;
        // Taken out of the queue and run without the lock, so other threads can queue work
        // meanwhile and the job itself may call Run or Send.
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
    // Releases anyone in Drain when the worker stops; the destructor has already emptied the
    // queue.
    _busy = false;
    _idle.notify_all();
}

}  // namespace engine
