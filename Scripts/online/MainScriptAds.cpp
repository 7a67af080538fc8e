// MainScript advertising hooks: when the game asks the ad manager for a banner or an
// interstitial, and the offset that keeps banner-sensitive UI clear of the banner.
#include "Scripts/_Common/Config.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/AdMobScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/platform/AdStandIn.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void MainScript::AdMobInit() {
  GameObject* g = GameObject::Find("AdMob");
  auto* am = g ? g->GetComponent<AdMobScript>() : nullptr;
  // Ads off (--no-ads), or a scene without the ad manager: the game goes on without ads, and
  // without a privacy-options button that would have nothing to change.
  if (!am || !ads::MobileAds::settings().enabled) {
    if (GameObject* privacy = GameObject::Find(Config::PRIV_BTN_PATH)) privacy->SetActive(false);
    return;
  }
  am->Init(this, saveData.musicVolVal);
  ads.onSettingsLeftMusicVol = [](float v) {
    if (AdMobScript::instance) AdMobScript::instance->SetVolumeExternal(v);
  };
  adDisplacement = 100;
}

void MainScript::AMSettingsLeft(float musicVol) {
  if (ads.onSettingsLeftMusicVol) ads.onSettingsLeftMusicVol(musicVol);
}

void MainScript::AMOnStartGame() {
  AMDestBanner();
  if (ads.firstEntryAdShown) {
    AMReqInters();
    return;
  }
  AMShowInters();
  ads.firstEntryAdShown = true;
  Invoke("AMReqInters", 1.0, [this] { AMReqInters(); });
}

void MainScript::AMShowInters() {
  if (AdMobScript::instance) AdMobScript::instance->ShowInterstitial();
}

void MainScript::AMReqInters() {
  if (AdMobScript::instance) AdMobScript::instance->RequestInterstitial();
}

void MainScript::AMReqBanner() {
  if (!AdMobScript::instance) return;
  AdMobScript::instance->RequestBanner();
  adDisplacement = 100;
}

void MainScript::AMDestBanner() {
  if (!AdMobScript::instance) return;
  AdMobScript::instance->DestroyBanner();
  adDisplacement = 0;
}
