#pragma once
// The preference keys of the position save slots. A slot or trigger number is appended in
// decimal without leading zeros; the trigger flag key appends the slot and the trigger number
// with no separator, so slot 1 trigger 12 and slot 11 trigger 2 share "NmN112" (stored saves
// rely on that form, so it stays).
#include <string>
#include <string_view>

// prefix + n, e.g. slotKey("Saved", 2) == "Saved2".
std::string slotKey(std::string_view prefix, int n);
// "NmN" + n + j: whether trigger j had been used when slot n was saved.
std::string triggerKey(int n, int j);
// "Saved: " and the date and time stored for slot n: the text of a saved slot's button.
std::string savedSlotLabel(int n);
