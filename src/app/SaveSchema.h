#pragma once
// Every entry the game keeps in its store: the key (or the prefix of a per-level or per-name key), the
// type it is stored as and the values it can hold. An imported save is checked against it whole before
// it replaces anything: a key the game does not know, a value of another type or out of range, a
// cipher text that does not decipher, all refuse the file.
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace SaveSchema {

// What is wrong with each entry that the game would not have stored, one line each, for the player;
// empty when every entry is one the game stores. Enciphered values are deciphered to check them, so
// the preference cipher must be configured.
std::vector<std::string> Problems(const std::vector<engine::PrefEntry>& entries);

}  // namespace SaveSchema
