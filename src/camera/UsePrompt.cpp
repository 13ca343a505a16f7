/*
 * Builds the prompt once at start from the control, the action and the stored language; usePrompt
 * then returns that text, so a language stored later shows only after Start runs again.
 */
#include "camera/UsePrompt.h"

#include <iterator>

#include "platform/prefs/PlayerPrefs.h"
#include "settings/Language.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {

// One word in each language.
struct Words {
    const char* russian;
    const char* english;
    const char* portuguese;

    const char* in(int language) const {
        if (language == int(Language::Russian)) return russian;
        if (language == int(Language::Portuguese)) return portuguese;
        return english;
    }
};

constexpr Words kClick{"Клик", "Click", "Clique"};
// By UseAction.
constexpr Words kActions[] = {
    {"использовать", "use", "usar"},
    {"открыть", "open", "abrir"},
    {"взять", "take", "pegar"},
    {"читать", "read", "ler"},
    {"снять", "photograph", "fotografar"},
};

}  // namespace

// Click with Take in Portuguese gives "Clique: pegar"; Interact gives "E: pegar", since the key's
// letter is the same in each language.
std::string UsePrompt::Text(UseControl control, UseAction action, int language) {
    std::string how = control == UseControl::Interact ? "E" : kClick.in(language);
    size_t i = size_t(action);  // level data may give any number: those read as "use"
    // A negative number has become a huge size_t by now, so this one test covers both ends of the
    // table.
    if (i >= std::size(kActions)) i = 0;
    return how + ": " + kActions[i].in(language);
}

void UsePrompt::Start() {
    text_ = Text(control, action, PlayerPrefs::GetInt(settingsKey::NewLeng));
}
