// ResultBanner: what the result banner (MainScriptBanner.cpp) keeps: the banner's object and
// its TermScript, and the words of a run of strikes from four to eleven.
#pragma once
#include <array>
#include <string>

namespace eng {
class GameObject;
}  // namespace eng
class TermScript;

struct ResultBanner {
  eng::GameObject* termDisplayObj = nullptr;
  TermScript* termsScriptComp = nullptr;
  std::array<std::string, 13> baggerTextsArray{"", "", "", "", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "ELEVEN", ""};
};
