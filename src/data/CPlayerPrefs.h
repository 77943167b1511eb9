#pragma once
// The game's facade over the engine's preference store: typed accessors, the value cipher that the
// coin balance switches on around one access, and the hashed-key cipher pair (Rij).
//
// Decoding never throws: the Try forms return the error, and the plain getters log it and return the
// default, leaving the stored entry untouched.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/Result.h"
#include "platform/store/PrefStore.h"

class CPlayerPrefs {
  public:
    using Pbkdf2Salt = std::array<uint8_t, 13>;

    // The cipher's two constants, from the game's settings; set once at start-up.
    static void Configure(int salt, const Pbkdf2Salt& pbkdf2Salt);
    static bool IsConfigured();
    // Forgets the settings and the derived keys, as a new process has none.
    static void ResetCipher();
    // 26 hex digits -> the 13 salt bytes.
    static engine::Result<Pbkdf2Salt> ParsePbkdf2Salt(const std::string& hex);

    // The engine's store under the facade (the installed main store).
    static engine::PrefStore& Store() { return engine::PrefStore::Main(); }

    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool SetInt(const std::string& key, int val);
    static bool GetBool(const std::string& key, bool defaultValue);
    static bool SetBool(const std::string& key, bool value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetString(const std::string& key, const std::string& val);
    static double GetDouble(const std::string& key, double defaultValue = 0.0);
    static void SetDouble(const std::string& key, double value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Saves the store, or inside a SaveTogether joins the one save made when the group ends (true).
    static bool Save();
    // Saves and waits until it is written: for what the player was given from outside the game (a
    // watched video's reward), which a kill must not take back once it is shown. In a SaveTogether,
    // the group's save waits.
    static bool SaveNow();

    // Saves asked for while one lives become one save when the outermost ends: a purchase and what it
    // bought are kept together, so a kill in between never takes the coins without the box.
    class SaveTogether {
      public:
        SaveTogether() { ++_groupDepth; }
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    static bool SetStringRij(const std::string& key, const std::string& val);
    static std::string GetStringRij(const std::string& key, const std::string& defaultValue);

    static engine::Result<int> TryGetInt(const std::string& key, int defaultValue = 0);
    static engine::Result<bool> TryGetBool(const std::string& key, bool defaultValue);
    static engine::Result<std::string> TryGetString(const std::string& key,
                                                    const std::string& defaultValue = "");
    static engine::Result<double> TryGetDouble(const std::string& key, double defaultValue = 0.0);
    static engine::Result<std::string> TryGetStringRij(const std::string& key,
                                                       const std::string& defaultValue);

    // While on, int and string values are enciphered. Only the coin balance turns it on.
    static void useRijndael(bool use) { _useRijndael = use; }

    // Shortest text that parses back to the same double, in the game's stored form: fixed notation for
    // exponents -4..14, else d.dddE+XX; "NaN", "Infinity", "-Infinity".
    static std::string DoubleToString(double value);
    static engine::Result<double> ParseDouble(const std::string& text);

    // The cipher's steps, public for tools and tests.
    static std::string hashSum(const std::string& text);
    static const std::string& hashedKeyForce(const std::string& key);
    static std::string getEncryptionPassword(const std::string& cKey);
    static engine::Result<std::string> encrypt(const std::string& cKey, const std::string& data);
    // Deciphers the stored text under `cKey`.
    static engine::Result<std::string> decrypt(const std::string& cKey);
    static engine::Result<std::string> decryptText(const std::string& cKey, const std::string& stored);

  private:
    static inline std::map<std::string, std::string> keyHashs;  // key -> hashSum(key), grows only
    static inline int salt = 0;
    static inline bool _useRijndael = false;
    static inline int _groupDepth = 0;
    static inline bool _groupSaveAsked = false;
    static inline bool _groupWaitAsked = false;
};
