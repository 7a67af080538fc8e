// NewGamePromo: the loading and showing of the promotion, its buttons and the store page.
#include "Scripts/_Common/NewGamePromo.h"

#include "Scripts/game/Config.h"
#include "Scripts/game/SaveSystem.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Time.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"

using namespace eng;

namespace {

// Runs one promotion from set-up to dismissal. The set-up coroutine binds the buttons, hides the
// panels and, after a one-frame wait, starts a time-out next to a second coroutine that fetches
// the record and then the picture it names. A usable picture replaces the loading overlay. Failed
// requests, an empty record, the time-out and the buttons that dismiss it share one closing
// method, which restores the panels, the time scale, the raycaster and the static flag.
void setActive(GameObject* g, bool v) {
  if (g) g->SetActive(v);
}

}  // namespace

void NewGamePromo::Start() { StartCoroutine(Init()); }

void NewGamePromo::OnDestroy() {
  // The flag is static and outlives this component, so it is cleared here; otherwise it would stay
  // true after the picture is gone.
  a = false;
  // A non-zero id means this component owns a texture. With no current renderer the destroy call
  // is skipped, but the id is still cleared.
  if (pictureTexture_ != 0)
    if (SceneRenderer* sr = SceneRenderer::current()) sr->renderer().destroyTexture(pictureTexture_);
  pictureTexture_ = 0;
}

Coroutine NewGamePromo::Init() {
  GameObject* self = gameObject();
  // A missing child is logged and comes back as null, so set-up carries on and later uses must
  // check for it.
  auto find = [self](const char* path) {
    GameObject* g = self->FindChild(path);
    if (!g) OVUtils::DebugLog(std::string("The promotion has no ") + path, LogType::Error);
    return g;
  };
  // The handler is attached only if the path exists and carries a Button. The listener keeps
  // `this`, so it relies on the component still being alive when clicked.
  auto onClick = [&](const char* path, void (NewGamePromo::*handler)()) {
    GameObject* g = find(path);
    if (auto* b = g ? g->GetComponent<Button>() : nullptr) b->onClick.addListener([this, handler] { (this->*handler)(); });
  };
  onClick("Loading/ErrorText/CloseBtn", &NewGamePromo::OnClickMoreGamesClose);
  onClick("Loading/TimeoutAbortBtn", &NewGamePromo::OnClickTimeoutAbortBtn);
  onClick("BGBlack/CloseBtn", &NewGamePromo::OnClickMoreGamesClose);
  onClick("GoToMoreGamesStore", &NewGamePromo::OnClickMoreGamesStore);
  onClick("BGBlack/ImagePlace/Image", &NewGamePromo::OnClickMoreGamesImage);

  loadingParent = find("Loading");
  loadingRound = find("Loading/Round");
  loadingTABtn = find("Loading/TimeoutAbortBtn");
  loadingError = find("Loading/ErrorText");
  moreGamesUIParent = find("BGBlack");
  if (GameObject* img = find("BGBlack/ImagePlace/Image")) moreGamesImageComp = img->GetComponent<RawImage>();
  goToMoreGamesStoreBtn = find("GoToMoreGamesStore");
  thisGraphicRaycaster = self->GetComponent<GraphicRaycaster>();
  if (thisGraphicRaycaster) thisGraphicRaycaster->setEnabled(false);
  for (GameObject* g : {loadingParent, loadingTABtn, loadingError, moreGamesUIParent, goToMoreGamesStoreBtn})
    setActive(g, false);
  co_await EndOfFrame();

  // A counter of 1 ends here with the panels hidden and the raycaster off; 2 goes on to load.
  if (SaveSystem::startupCounter < 2) co_return;  // nothing on the first launch
  setActive(loadingError, false);
  setActive(loadingRound, true);
  setActive(loadingParent, true);
  // Cancelling first leaves a single pending time-out. Its 4 seconds cover both requests together:
  // a record that takes 3 leaves 1 for the picture.
  CancelInvoke("OnLoadingTimeout");
  Invoke("OnLoadingTimeout", 4.0, [this] { OnLoadingTimeout(); });
  StartCoroutine(LoadNewGamePromoWwwImage());
}

Coroutine NewGamePromo::LoadNewGamePromoWwwImage() {
  // The loading overlay takes every touch until it closes.
  if (thisGraphicRaycaster) thisGraphicRaycaster->setEnabled(true);
  wwwMoreGamesData = Http::get(Config::PROMO_URL() + "/gmg/ovng-promo.php?id=" + std::to_string(Config::THIS_GAME_ID));
  co_await WaitForRequest(wwwMoreGamesData);
  if (!wwwMoreGamesData->succeeded()) {
    OnClickMoreGamesClose();
    OVUtils::DebugLog("Promotion record failed: " + wwwMoreGamesData->error(), LogType::Normal);
    co_return;
  }
  moreGamesDataArray = SplitPromoRecord(wwwMoreGamesData->body());
  // A blank body gives no fields, so this check must come before field 0 is read below.
  if (moreGamesDataArray.empty()) {
    OnClickMoreGamesClose();
    co_return;
  }
  // Field 0 is the picture's address, and its "http:" is turned into "https:" before the fetch.
  wwwMoreGamesImg = Http::getPicture(PromoPictureUrl(moreGamesDataArray[0]));
  co_await WaitForRequest(wwwMoreGamesImg);
  if (!wwwMoreGamesImg->succeeded()) {
    OnClickMoreGamesClose();
    OVUtils::DebugLog("Promotion picture failed: " + wwwMoreGamesImg->error(), LogType::Normal);
    co_return;
  }
  ShowLoadedImage();
}

void NewGamePromo::ShowLoadedImage() {
  // Returns without changing anything if no picture request exists yet or it is still running.
  if (!wwwMoreGamesImg || !wwwMoreGamesImg->isDone()) return;
  const Image* picture = wwwMoreGamesImg->picture();
  if (!picture) {
    // The time-out closes the loading overlay.
    OVUtils::DebugLog("Promotion picture unusable: " + wwwMoreGamesImg->pictureError(), LogType::Normal);
    return;
  }
  if (thisGraphicRaycaster) thisGraphicRaycaster->setEnabled(true);
  a = true;
  // The time-out must be cancelled once the picture is up, or it would close the promotion while
  // the player is looking at it.
  CancelInvoke("OnLoadingTimeout");
  setActive(loadingParent, false);
  setActive(moreGamesUIParent, true);
  if (SceneRenderer* sr = SceneRenderer::current()) {
    // The previous texture is released before its id is overwritten, since this field holds the
    // only id used to free it.
    if (pictureTexture_ != 0) sr->renderer().destroyTexture(pictureTexture_);
    pictureTexture_ = sr->renderer().createTexture(*picture);
  }
  if (moreGamesImageComp) moreGamesImageComp->textureId = pictureTexture_;
}

void NewGamePromo::OnLoadingTimeout() { OnClickTimeoutAbortBtn(); }

// Either request may still be null, because the picture's is created only after the record has
// arrived.
void NewGamePromo::OnClickTimeoutAbortBtn() {
  if (wwwMoreGamesData) wwwMoreGamesData->abort();
  if (wwwMoreGamesImg) wwwMoreGamesImg->abort();
  OnClickMoreGamesClose();
}

void NewGamePromo::ShowTimeoutAbortBtn() { setActive(loadingTABtn, true); }

// Each step sets a fixed state, so closing twice does no more than closing once. The texture is
// kept until another picture replaces it or the component is destroyed.
void NewGamePromo::OnClickMoreGamesClose() {
  setActive(loadingParent, false);
  setActive(moreGamesUIParent, false);
  setActive(goToMoreGamesStoreBtn, false);
  Time::timeScale = 1.0f;
  a = false;
  if (thisGraphicRaycaster) thisGraphicRaycaster->setEnabled(false);
}

// The link is field 2, so at least three fields are needed: "p,n,k" opens k, while "p,n" opens
// nothing and only closes the promotion.
void NewGamePromo::OnClickMoreGamesImage() {
  // Only an http: or https: link gets through the opener: a record never opens a file or
  // runs a program.
  if (moreGamesDataArray.size() >= 3) UrlOpener::open(moreGamesDataArray[2]);
  OnClickMoreGamesClose();
}

void NewGamePromo::OnClickMoreGamesStore() { UrlOpener::open(Config::URL_GMG_STORE()); }
