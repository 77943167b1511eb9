/*
 * Answers real HTTP requests so that client code can be tested over sockets without leaving the
 * machine. The constructor binds, listens and starts a thread; Loop accepts a connection and Serve
 * reads one request, records it, asks the handler and sends the answer. The test's thread shares
 * the handler and the request list with the server's thread, both under one mutex, while an atomic
 * flag ends the thread. Connections are served one after another, so a slow answer holds up the
 * next client.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the services' tests: one thread, one request per
// connection, answers from a handler the test sets, and a record of every request it got.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
  public:
    struct Request {
        std::string method, path, body;
        std::map<std::string, std::string> headers;  // names in lower case
    };
    struct Response {
        int status = 200;
        std::string body;
        double delaySeconds = 0;     // wait before answering (timeouts; a hung server)
        bool withoutLength = false;  // no Content-Length: the answer ends with the connection
    };
    using Handler = std::function<Response(const Request&)>;

    // Port 0 lets the system choose a free port, and getsockname reads back which one it was. The
    // socket already listens before the thread starts, so a client may connect as soon as the
    // constructor returns.
    explicit LocalHttpServer(Handler handler = nullptr) : _handler(std::move(handler)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_fd, 16);
        socklen_t length = sizeof address;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Loop(); });
    }
    // The socket is closed only after the join, because Loop polls it until then. The join waits
    // for a running handler to return, and up to two seconds for a client that has gone silent.
    ~LocalHttpServer() {
        _stop = true;
        _thread.join();
        ::close(_fd);
    }

    // The path is appended as it stands, so "" gives an address that ends with the port.
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Takes effect from the next request; one already being served keeps the handler it copied.
    void SetHandler(Handler handler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }
    // Returns a copy, which later requests do not change.
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    // Waits until `n` requests have come (a client on another thread), for at most ten seconds.
    bool WaitForRequests(std::size_t n) const {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Count() < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Count() >= n;
    }

    // An address on which nothing listens (a refused connection). The port stays bound, never
    // listening, for the whole run, so no other test's server can take it in between.
    static std::string RefusedUrl() {
        // The lambda runs once, at the first call, and later calls reuse the same port.
        static const int port = [] {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            socklen_t length = sizeof address;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
            return static_cast<int>(ntohs(address.sin_port));
        }();
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

  private:
    void Loop() {
        while (!_stop) {
            // Waits at most 20 ms at a time, so a stop is noticed soon even if no client connects.
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            Serve(client);
            ::close(client);
        }
    }

    // Returns without an answer or a record if the client closes early or sends nothing for two
    // seconds.
    void Serve(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos, contentLength = 0;
        while (true) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                return;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            data.append(buffer, static_cast<std::size_t>(n));
            // A request can arrive in several pieces, so the search runs over all data so far
            // until the blank line is found. Without a Content-Length the body counts as empty.
            // With the headers ending at 100 and a length of 20, the request is complete at 100 +
            // 4 + 20 = 124 bytes.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headerEnd);
                std::size_t at = Lower(head).find("content-length:");
                // "content-length:" has 15 characters, and stoul skips the space after it.
                // Lowering the case keeps positions, so the offset fits the original text.
                if (at != std::string::npos)
                    contentLength = std::stoul(head.substr(at + 15));
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
                break;
        }
        Request request = Parse(data, headerEnd, contentLength);
        // The handler is copied and then called without the lock, so it may be slow, and the test
        // can still count requests or set another handler meanwhile. Recording comes first, which
        // lets WaitForRequests see a request whose answer is still pending.
        Handler handler;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
            handler = _handler;
        }
        Response response = handler ? handler(request) : Response{200, "{}"};
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(response.delaySeconds);
        // Sleeps in short steps so that the destructor can end even a very long delay.
        while (std::chrono::steady_clock::now() < until && !_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string length =
            response.withoutLength ? "" : "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        // The " X" stands where the reason phrase goes. MSG_NOSIGNAL keeps a client that has
        // already hung up from ending the test process with SIGPIPE.
        std::string out = "HTTP/1.1 " + std::to_string(response.status) +
                          " X\r\nContent-Type: application/json\r\n" + length + "Connection: close\r\n\r\n" +
                          response.body;
        ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
    }

    static std::string Lower(std::string text) {
        // The cast matters because tolower is undefined for negative char values.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // For "POST /events HTTP/1.1" the first space is at 4 and the second at 12, so the path is the
    // 12 - 4 - 1 = 7 characters from 5 on.
    static Request Parse(const std::string& data, std::size_t headerEnd, std::size_t length) {
        Request request;
        std::string head = data.substr(0, headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        std::size_t space = first.find(' ');
        request.method = first.substr(0, space);
        request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        std::size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (at < head.size()) {
            std::size_t end = head.find("\r\n", at);
            if (end == std::string::npos)
                end = head.size();
            std::string line = head.substr(at, end - at);
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                // A value made only of spaces becomes empty, since erase then receives npos and
                // removes everything.
                value.erase(0, value.find_first_not_of(' '));
                // If a header name comes twice, the later value wins.
                request.headers[Lower(line.substr(0, colon))] = value;
            }
            at = end + 2;
        }
        request.body = data.substr(headerEnd + 4, length);
        return request;
    }

    Handler _handler;
    // Guards _handler and _requests; mutable so that the const readers can lock it.
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::atomic<bool> _stop{false};
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
};
