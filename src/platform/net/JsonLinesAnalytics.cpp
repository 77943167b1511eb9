/*
 * Turns events, user properties and crash notes into single JSON lines, appends them to capped
 * files, and posts the oldest event lines from the worker's thread. The services build a line
 * under their own mutex and release it before CappedLog takes its own, so a slow disk does not
 * hold up their setters. An upload marks the log as uploading, takes a batch, sends it, and
 * removes it by matching its text at the start of the file. Rotation waits until the mark is
 * cleared, so the batch's file name stays right.
 */
#include "platform/net/JsonLinesAnalytics.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/store/DataFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A file of ours stays under its cap (one line may pass it); anything much longer is not ours.
std::string ReadAll(const fs::path& file, long cap) {
    // With a cap of 1000 the limit is 2000 + 1048576 = 1049576 + 1000 bytes. A failed read comes
    // back as "", which callers treat as a file without lines.
    Result<std::string> text = DataFile::Read(file, 2 * static_cast<std::size_t>(cap) + (1 << 20));
    if (!text) {
        engine::Log::Warning("Analytics: " + text.error() + "; not read");
        return "";
    }
    return text.value();
}

// Events carry the install's identifier: over https only, or plain http to this machine; a key never
// to an address that names a user. Empty when the upload may go.
std::string WhyNotSent(const std::string& url, const std::string& key) {
    if (url.empty())
        return "no address";
    if (!HttpClient::IsProtected(url))
        return "the address is not https";
    if (!key.empty() && !HttpClient::SafeForSecret(url))
        return "the address holds a user name";
    return "";
}

}  // namespace

CappedLog::CappedLog(fs::path file, long capBytes) : _file(std::move(file)), _cap(capBytes) {}

// The caller holds _mutex. With a cap of 1000 and a file of 990 bytes, adding 10 stays and adding
// 11 rotates first, so the new line opens a fresh file. During an upload nothing rotates and the
// file may pass its cap.
void CappedLog::RotateIfNeeded(std::size_t adding) {
    std::error_code error;
    // The entry itself, not what a link there points to.
    if (fs::symlink_status(_file, error).type() != fs::file_type::regular)
        return;
    auto size = fs::file_size(_file, error);
    if (error || static_cast<long>(size + adding) <= _cap || _uploading)
        return;
    // If this fails, the line still goes to the current file.
    fs::rename(_file, Older(), error);
    if (error)
        engine::Log::Error("Cannot rotate " + _file.string() + ": " + error.message());
}

void CappedLog::Append(const std::string& line) {
    std::lock_guard lock(_mutex);
    // The extra byte is the newline added below.
    RotateIfNeeded(line.size() + 1);
    Result<bool> written = DataFile::Append(_file, line + '\n');
    // Told once while it lasts, not at every line.
    if (!written && !_failing)
        engine::Log::Error("Cannot write lines: " + written.error());
    // The next line that gets through clears this, so a later failure is reported again.
    _failing = !written;
}

CappedLog::Batch CappedLog::TakeBatch(long maxBytes) {
    std::lock_guard lock(_mutex);
    // The rotated file holds the older lines, so it is emptied before the current one is touched.
    for (const fs::path& file : {Older(), _file}) {
        std::string text = ReadAll(file, _cap);
        if (text.empty())
            continue;
        // end stays just past the last newline accepted. With maxBytes 10 and lines of 6 bytes,
        // the second would reach 12, so the batch is 6 bytes. A first line of 12 bytes is taken
        // whole, because end is still 0.
        std::size_t end = 0;
        // Whole lines only; at least one line even if it is longer than maxBytes.
        while (end < text.size()) {
            std::size_t next = text.find('\n', end);
            if (next == std::string::npos)
                break;
            if (end > 0 && static_cast<long>(next + 1) > maxBytes)
                break;
            end = next + 1;
        }
        // A tail without a newline is left out, and a file with no complete line passes the turn
        // to the next. An empty batch means there is nothing to send.
        if (end > 0)
            return {file, text.substr(0, end)};
    }
    return {};
}

void CappedLog::Remove(const Batch& batch) {
    std::lock_guard lock(_mutex);
    // Read again, since lines may have been appended during the request. If the file cannot be
    // read, the text does not match and nothing is removed.
    std::string text = ReadAll(batch.file, _cap);
    if (text.compare(0, batch.text.size(), batch.text) != 0) {
        engine::Log::Warning("Uploaded lines no longer at the start of " + batch.file.string() + "; kept");
        return;
    }
    std::string rest = text.substr(batch.text.size());
    std::error_code error;
    // An emptied older file is deleted; an emptied current file is kept with no content.
    if (rest.empty() && batch.file == Older()) {
        fs::remove(batch.file, error);
        return;
    }
    Result<bool> written = DataFile::Replace(batch.file, rest);
    if (!written)
        engine::Log::Error("Analytics: " + written.error());
}

// Set before TakeBatch and cleared after Remove. A rotation in between would move the batch's
// lines to the older file while batch.file still names the current one.
void CappedLog::SetUploading(bool uploading) {
    std::lock_guard lock(_mutex);
    _uploading = uploading;
}

JsonLinesAnalytics::JsonLinesAnalytics(fs::path folder, long capBytes, double (*now)())
    : _log(folder / "analytics.jsonl", capBytes), _now(now) {}

double JsonLinesAnalytics::Now() const {
    return _now ? _now() : SystemNow();
}

// Collection starts off, and what is logged while it is off is dropped, not saved for later.
void JsonLinesAnalytics::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _enabled = enabled;
}

void JsonLinesAnalytics::SetUserId(const std::string& id) {
    std::lock_guard lock(_mutex);
    _userId = id;
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    json line;
    {
        std::lock_guard lock(_mutex);
        if (!_enabled)
            return;
        line = {{"time", Now()}, {"property", name}, {"value", value}};
        if (!_userId.empty())
            line["user"] = _userId;
    }
    // An indent of -1 keeps the object on one line, and newlines inside values are escaped, so one
    // line is one record. Text that is not valid UTF-8 gets replacement characters, where the
    // default handler would throw.
    _log.Append(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const Params& params) {
    json line;
    {
        std::lock_guard lock(_mutex);
        if (!_enabled)
            return;
        // Made an object explicitly, so an event without parameters is written with {} and not
        // null.
        json values = json::object();
        for (const auto& [key, value] : params)
            values[key] = value ? json(*value) : json(nullptr);  // a parameter without a value: null
        line = {{"time", Now()}, {"event", name}, {"params", values}};
        if (!_userId.empty())
            line["user"] = _userId;
    }
    _log.Append(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Sends at most one batch per call. A refusal calls done(false) on the caller's thread before
// returning; otherwise done runs on the worker's thread.
void JsonLinesAnalytics::Upload(HttpWorker& worker, const std::string& url, const std::string& key,
                                std::function<void(bool sent)> done) {
    std::string refused = WhyNotSent(url, key);
    if (!refused.empty()) {
        // Having no address is an ordinary setup, so it is refused without a warning.
        if (!url.empty())
            engine::Log::Warning("Analytics upload not sent: " + refused);
        if (done)
            done(false);
        return;
    }
    worker.Run([this, url, key, done] {
        _log.SetUploading(true);
        // At most 65536 bytes, unless the first line alone is longer. With nothing to send no
        // request is made and done gets false.
        CappedLog::Batch batch = _log.TakeBatch(64 * 1024);
        bool sent = false;
        if (!batch.text.empty()) {
            HttpRequest request;
            request.method = "POST";
            request.url = url;
            request.body = batch.text;
            request.headers.emplace_back("Content-Type", "application/x-ndjson");
            if (!key.empty()) {
                request.headers.emplace_back("key", key);
                request.carriesSecret = true;
            }
            HttpResponse response = HttpClient::Perform(request);
            sent = response.Ok();
            if (sent)
                _log.Remove(batch);
            else
                engine::Log::Info(
                    "Analytics upload not accepted (" +
                    (response.status ? "status " + std::to_string(response.status) : response.error) +
                    "); the events stay for the next try");
        }
        _log.SetUploading(false);
        if (done)
            done(sent);
    });
}

FileCrashReporter::FileCrashReporter(fs::path folder, long capBytes) : _log(folder / "crash.log", capBytes) {}

void FileCrashReporter::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _enabled = enabled;
}

void FileCrashReporter::SetUserId(const std::string& id) {
    std::lock_guard lock(_mutex);
    _userId = id;
}

void FileCrashReporter::Log(const std::string& line) {
    Write("log", line);
}

void FileCrashReporter::LogException(const std::string& what) {
    Write("exception", what);
}

// Both kinds of entry share one file, told apart by "kind". Collection is on from the start, so
// lines written before any setting arrives are kept.
void FileCrashReporter::Write(const char* kind, const std::string& text) {
    json line;
    {
        std::lock_guard lock(_mutex);
        if (!_enabled)
            return;
        line = {{"time", SystemNow()}, {"kind", kind}, {"text", text}};
        if (!_userId.empty())
            line["user"] = _userId;
    }
    _log.Append(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace engine
