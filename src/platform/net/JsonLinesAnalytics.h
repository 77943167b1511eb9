#pragma once
// The desktop's analytics service and crash reporter: one JSON object per line in files of the data
// folder (regular files only: a link or a pipe in their place takes no line and holds nothing up). Each file
// is capped: past the cap it moves to "<name>.1" (replacing the older one), so the two never hold more than
// twice the cap. With an upload address, batches of the oldest lines are POSTed there and removed from their
// file only after a 2xx answer; lines written meanwhile stay.
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/services/Analytics.h"

namespace engine {

// Appends lines to a capped file pair; thread-safe.
class CappedLog {
  public:
    CappedLog(std::filesystem::path file, long capBytes);
    void Append(const std::string& line);  // without the newline
    const std::filesystem::path& File() const { return _file; }
    std::filesystem::path Older() const { return _file.string() + ".1"; }

    // Upload support: the oldest lines (up to `maxBytes`, whole lines) and the file they came from.
    struct Batch {
        std::filesystem::path file;
        std::string text;
    };
    Batch TakeBatch(long maxBytes);
    // Removes a batch's text from the start of its file (it was accepted).
    void Remove(const Batch& batch);
    void SetUploading(bool uploading);

  private:
    void RotateIfNeeded(std::size_t adding);
    std::filesystem::path _file;
    long _cap;
    bool _uploading = false;
    bool _failing = false;  // the last line could not be written
    std::mutex _mutex;
};

class JsonLinesAnalytics : public AnalyticsService {
  public:
    JsonLinesAnalytics(std::filesystem::path folder, long capBytes, double (*now)() = nullptr);

    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const Params& params) override;

    // Sends the oldest batch when an address is set; `done(sent)` on the worker's thread. `key`, when
    // not empty, goes in the "key" header and nowhere else.
    void Upload(HttpWorker& worker, const std::string& url, const std::string& key,
                std::function<void(bool sent)> done = nullptr);

    CappedLog& Log() { return _log; }

  private:
    double Now() const;
    CappedLog _log;
    double (*_now)();
    std::mutex _mutex;
    bool _enabled = false;
    std::string _userId;
};

class FileCrashReporter : public CrashReporter {
  public:
    FileCrashReporter(std::filesystem::path folder, long capBytes);
    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void Log(const std::string& line) override;
    void LogException(const std::string& what) override;
    CappedLog& File() { return _log; }

  private:
    void Write(const char* kind, const std::string& text);
    CappedLog _log;
    std::mutex _mutex;
    bool _enabled = true;  // the crash reporter collects by default
    std::string _userId;
};

}  // namespace engine
