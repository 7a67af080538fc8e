// ConsyaScript: opening the console, reading a command line and the replies.
#include "Scripts/_Common/ConsyaScript.h"

#include "Scripts/game/Config.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/AdMobScript.h"
#include "Scripts/_Common/ConsyaCommand.h"
#include "Scripts/_Common/FPS.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/platform/ConsentStandIn.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/GameObject.h"

using namespace eng;

namespace {

const std::string kGroup = "Canvas/A/Console/BG/Group/";

std::string trueFalse(bool v) { return v ? "True" : "False"; }

// The last `lines` lines of `s`, so the newest replies stay in view.
std::string lastLines(const std::string& s, int lines) {
  // Walks back from the end counting line breaks, except a final one, which only closes the last
  // reply. For "a\nb\nc\n" and 2 lines, the breaks after b and a are counted, and "b\nc\n" is
  // returned. Text with fewer lines comes back whole.
  int seen = 0;
  for (size_t i = s.size(); i > 0; --i)
    if (s[i - 1] == '\n' && i != s.size() && ++seen == lines) return s.substr(i);
  return s;
}

}  // namespace

ConsyaScript::ConsyaScript(MainScript* ms) {
  // A second console returns before Init, so it attaches no listeners and leaves the first one in
  // charge.
  if (instance) {
    OVUtils::DebugLog("Ye ek hi hona chahiye", LogType::Error);
    return;
  }
  instance = this;
  mSC = ms;
  Init();
}

ConsyaScript::~ConsyaScript() {
  // A rejected second console also ends up here and must not clear the pointer to the first.
  if (instance == this) instance = nullptr;
}

void ConsyaScript::Init() {
  consoleInputCmdField = lookup::label(kGroup + "InputCmdField/Text");
  consoleDebugDataField = lookup::label(kGroup + "DebugDataField/Text");
  lookup::onClick(kGroup + "EnterBtn", [this] { OnClickConsoleEnter(); });
  lookup::onClick("Canvas/A/Console/BG/BackBtn", [this] {
    if (mSC) mSC->BackButtonFunctions();
  });
  lookup::onClick(kGroup + "InputCmdField", [this] { OnInputEvent(); });
  // The host holds a single callback for these taps, so this assignment replaces whatever was set
  // before.
  if (mSC) mSC->onVersionLabelTap = [this] { OnClickConsoleBtn(); };
}

void ConsyaScript::OnClickConsoleBtn() {
  ++cnTCn;
  // The tenth tap is the first to pass. The stored key then lets a single tap do, in later
  // launches too.
  if (cnTCn > 9 || Prefs::hasKey(ACTIVATED_KEY)) {
    if (mSC) {
      mSC->GameNameShow(false);
      mSC->SwitchScreen(Parda::Console);
    }
    Prefs::setInt(ACTIVATED_KEY, 1);
  }
}

void ConsyaScript::OnInputEvent() {
  KeyboardScript* kb = mSC ? mSC->keyboardScrptComp : nullptr;
  if (!kb) return;
  // The keyboard opens on an empty line, as a phone's text keyboard does.
  if (consoleInputCmdField) consoleInputCmdField->text.clear();
  kb->Show(consoleInputCmdField, nullptr, COMMAND_MAX_LENGTH);
  // Commands need symbols: a "-" in the line switches a setting off.
  kb->acceptSymbols = true;
  kb->onDone = [this] { OnClickConsoleEnter(); };
}

void ConsyaScript::OnClickConsoleEnter() {
  if (consoleInputCmdField) Run(consoleInputCmdField->text);
}

// An empty line gets no reply. Key deletion is settled first, as its key keeps the case it was
// typed in: "ppd consoleActivated" deletes the key consoleActivated. Other lines are matched by
// their lowered word, so "FPS -" gives the word "fps" and the value false.
void ConsyaScript::Run(const std::string& typed) {
  if (typed.empty()) return;
  const ConsyaCommand c = ConsyaCommand::Parse(typed);
  if (c.deleteKey) {
    const std::string& k = c.key;
    if (k.empty()) OutputText("Stowbox : no value entered", false);
    else if (!Prefs::hasKey(k)) OutputText("Stowbox : \"" + k + "\" not found", false);
    else {
      Prefs::deleteKey(k);
      OutputText("Stowbox : \"" + k + "\" deleted", false);
    }
    return;
  }
  const std::string& w = c.word;
  const bool v = c.value;
  if (w == "clr" || w == "clear") {
    OutputText("", true);
  } else if (w == "pprefsdeleteall" || w == "ppda") {
    Prefs::deleteAll();
    OutputText("Stowbox Deleted All", false);
  } else if (w == "rescon") {
    // Going through the ad manager also updates its privacy button; without a manager only the
    // consent data is reset.
    if (AdMobScript::instance) AdMobScript::instance->ResetConsentInformation();
    else ads::ConsentInformation::Reset();
    OutputText("Reset Consent Information", false);
  } else if (w == "ud") {
    // If the text can't be loaded, the reply is an empty line.
    OutputText(TextResources::load(Config::OVBUILD_I_FN).value_or(""), false);
  } else if (w == "playerid") {
    OutputText("OV Player ID: " + MainScript::ovPSID, false);
  } else if (w == "ch" || w == "cheat") {
    if (mSC) mSC->bChotOn = v;
    OutputText("Cheat: " + trueFalse(v), false);
  } else if (w == "fps") {
    GameObject* g = GameObject::Find("Canvas/A/FPS");
    if (FPS* fps = g ? g->GetComponent<FPS>() : nullptr) fps->SetShown(v);
    else OVUtils::DebugLog("No frame-rate read-out at Canvas/A/FPS", LogType::Error);
    OutputText("FPS: " + trueFalse(v), false);
  } else if (w == "credit") {
    // Clears the earlier replies, so the credits stand alone in the output.
    OutputText("", true);
    OutputText(CreditsText(), false);
  } else {
    bool handled = false;
    // Words unknown here go to the game, which sets handled when it takes one; if it doesn't, or
    // there is no game, the unknown-command reply follows.
    if (mSC) mSC->GameSpecificConsyaParse(w, v, handled);
    if (!handled) OutputText(UNKNOWN_REPLY, false);
  }
}

void ConsyaScript::OutputText(const std::string& s, bool c) {
  // Clearing ignores the text passed along, so a reply that should follow a clear needs a second
  // call.
  if (c) outputStr.clear();
  else outputStr += s + "\n";
  // Only the label is cut to the last lines; outputStr keeps everything since the last clear.
  if (consoleDebugDataField) consoleDebugDataField->text = lastLines(outputStr, OUTPUT_SHOWN_LINES);
}

std::string ConsyaScript::CreditsText() {
  return "Developed By:\n"
         "The Zirkalo team";
}
