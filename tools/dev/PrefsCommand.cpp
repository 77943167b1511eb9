// sarumpa-dev prefs: looks into a player's store, reads or sets the coin balance, and exports or imports
// the whole store as a save file (as the game's --export-save / --import-save), for support.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "app/SaveTransfer.h"
#include "data/CPlayerPrefs.h"
#include "data/CurrencyController.h"
#include "platform/assets/Assets.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sarumpa-dev prefs --data-dir DIR [--open-wait-ms MS] dump\n"
                 "       sarumpa-dev prefs --data-dir DIR [--open-wait-ms MS] coins [set N]\n"
                 "       sarumpa-dev prefs --data-dir DIR export FILE\n"
                 "       sarumpa-dev prefs --data-dir DIR import FILE\n");
    return 2;
}

bool ParseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads the cipher's two settings from the game's configuration and hands them to the facade.
bool ConfigureCipher() {
    fs::path file = fs::path(engine::Assets::Root()) / "config" / "game.json";
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "sarumpa-dev prefs: cannot read %s (needed for prefsSalt and prefsPbkdf2Salt)\n",
                     file.c_str());
        return false;
    }
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        std::fprintf(stderr, "sarumpa-dev prefs: %s is not a JSON object\n", file.c_str());
        return false;
    }
    auto salt = config.find("prefsSalt");
    if (salt == config.end() || !salt->is_number_integer() || *salt < INT32_MIN || *salt > INT32_MAX) {
        std::fprintf(stderr, "sarumpa-dev prefs: %s: \"prefsSalt\" is missing or not a 32-bit integer\n",
                     file.c_str());
        return false;
    }
    auto hex = config.find("prefsPbkdf2Salt");
    auto bytes = hex != config.end() && hex->is_string()
                     ? CPlayerPrefs::ParsePbkdf2Salt(hex->get<std::string>())
                     : engine::Result<CPlayerPrefs::Pbkdf2Salt>::Fail("missing or not a string");
    if (!bytes) {
        std::fprintf(stderr, "sarumpa-dev prefs: %s: \"prefsPbkdf2Salt\": %s\n", file.c_str(),
                     bytes.error().c_str());
        return false;
    }
    CPlayerPrefs::Configure(salt->get<int>(), bytes.value());
    return true;
}

nlohmann::json ValueJson(const engine::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        return *i;
    if (const float* f = std::get_if<float>(&value))
        return *f;
    return std::get<std::string>(value);
}

int Dump(const engine::PrefStore& store) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& entry : store.Entries())
        entries.push_back({{"key", entry.key},
                           {"type", engine::TypeName(engine::TypeOf(entry.value))},
                           {"value", ValueJson(entry.value)}});
    std::printf("%s\n", entries.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

int Coins(const std::vector<std::string>& rest) {
    if (!ConfigureCipher())
        return 1;
    if (rest.empty()) {
        // Support reads the balance as stored; an unreadable one is reported, not repaired.
        auto balance = CurrencyController::TryGetBalance();
        if (!balance) {
            std::fprintf(stderr, "sarumpa-dev prefs: the coin balance does not decode: %s\n",
                         balance.error().c_str());
            return 1;
        }
        std::printf("%d\n", balance.value());
        return 0;
    }
    int value = 0;
    if (rest.size() != 2 || rest[0] != "set" || !ParseInt(rest[1], value))
        return Usage();
    if (!CurrencyController::SetBalance(value) || engine::PrefStore::Main().HasPendingChanges()) {
        std::fprintf(stderr, "sarumpa-dev prefs: the balance could not be saved; nothing changed\n");
        return 1;
    }
    std::printf("%d\n", CurrencyController::GetBalance());
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args) {
    if (args.size() < 3 || args[0] != "--data-dir" || args[1].empty())
        return Usage();
    // How long a store held by another program is waited for (the game's wait unless told).
    int openWaitMs = engine::SqlitePrefStore::kOpenWaitMs;
    std::size_t at = 2;
    if (args[at] == "--open-wait-ms") {
        if (args.size() < 5 || !ParseInt(args[3], openWaitMs) || openWaitMs < 0)
            return Usage();
        at = 4;
    }
    const std::string& action = args[at];
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    if (action == "export" || action == "import") {
        if (rest.size() != 1 || rest[0].empty())
            return Usage();
        // The game's own save transfer, on the folder named here.
        SaveTransfer::Outcome outcome = action == "export" ? SaveTransfer::Export(args[1], rest[0])
                                                           : SaveTransfer::Import(args[1], rest[0]);
        bool done = outcome.status == SaveTransfer::Status::Done;
        std::fprintf(done ? stdout : stderr, "%s%s\n",
                     done ? "" : "sarumpa-dev prefs: ", outcome.message.c_str());
        return done ? 0 : 1;
    }
    bool dump = action == "dump" && rest.empty();
    bool coins = action == "coins" && (rest.empty() || (rest.size() == 2 && rest[0] == "set"));
    int ignored = 0;
    if (!dump && !coins)
        return Usage();
    if (coins && !rest.empty() && !ParseInt(rest[1], ignored))
        return Usage();

    fs::path folder = args[1];
    fs::path file = folder / engine::SqlitePrefStore::kFileName;
    bool writes = coins && !rest.empty();
    if (writes && ignored < 0) {
        std::fprintf(stderr, "sarumpa-dev prefs: a coin balance cannot be negative (%d); nothing changed\n",
                     ignored);
        return 2;
    }
    if (!writes && !fs::exists(file)) {
        std::fprintf(stderr, "sarumpa-dev prefs: no store at %s\n", file.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The running game keeps its own copy and saves it over any change made now; while the tool
    // writes it holds the folder, so a game started meanwhile waits its turn by refusing to start.
    std::optional<engine::DataFolderLock> lock;
    if (writes) {
        auto taken = engine::DataFolderLock::Acquire(folder);
        if (!taken) {
            std::string why = taken.error();
            if (engine::DataFolderLock::HeldElsewhere(folder))
                why = "the game is running on " + folder.string() +
                      " and would undo the change with its next save: close it first";
            std::fprintf(stderr, "sarumpa-dev prefs: %s; nothing changed\n", why.c_str());
            return 1;
        }
        lock.emplace(std::move(taken.value()));
    }
    auto store = engine::SqlitePrefStore::Open(file, /*keepCorrupt=*/true, openWaitMs);
    if (!store) {
        std::fprintf(stderr, "sarumpa-dev prefs: %s\n", store.error().c_str());
        return 1;
    }
    engine::PrefStore::Install(std::move(store.value()));
    return dump ? Dump(engine::PrefStore::Main()) : Coins(rest);
}
