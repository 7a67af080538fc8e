// Logo: intro, loading bar and hand-over to the main scene.
#include "Scripts/_Common/Logo.h"

#include "Scripts/_Common/OVUtils.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {
// Plays the intro as a chain of coroutines: a 2.5 s wait, the held load of "main", the wait for
// the bar, the logo's fade-out and the release of the new scene. Update runs beside the chain and
// shares its fields: LoadLevelWait polls loadingSmoothValue, which Update advances, and steers the
// fade through animTarget and animTime.
template <class T>
T* componentAt(const char* path) {
  GameObject* g = GameObject::Find(path);
  if (!g) {
    OVUtils::DebugLog(std::string("Start-up scene has no object ") + path, LogType::Error);
    return nullptr;
  }
  return g->GetComponent<T>();
}
}  // namespace

void Logo::Start() {
  Time::timeScale = 1.0f;
  Time::targetFrameRate = 60;
  progressImgComp = componentAt<UIImage>("Canvas/Parent/LoadingGroup/LoadingBack/LoadingProgress");
  if (GameObject* logo = GameObject::Find("Canvas/Parent/Logo")) logoRectTrans = logo->rectTransform();
  logoCG = componentAt<CanvasGroup>("Canvas/Parent/Logo");
  blackFadeCG = componentAt<CanvasGroup>("Canvas/Parent/BlackFade");
  if (blackFadeCG) blackFadeCG->alpha = 1.0f;
  StartCoroutine(StartLoading(2.5f));
}

eng::Coroutine Logo::StartLoading(float t) {
  co_await WaitForSeconds(t);
  bLoading = true;
  LoadLevelActivate();
}

void Logo::LoadLevelActivate() {
  asyncLoading = SceneManager::LoadSceneAsync("main");
  // Without the hold the scene could switch as soon as it was loaded, cutting off the bar and the
  // fade.
  asyncLoading->allowSceneActivation = false;
  StartCoroutine(LoadLevelWait());
}

eng::Coroutine Logo::LoadLevelWait() {
  while (loadingSmoothValue * 1.11f < 0.998f) co_await NextFrame();
  // Stops the black cover from following animValue back down, so only the logo fades.
  bAnimScale = false;
  bLoading = false;
  animTarget = 0.0f;
  animTime = 0.2f;
  if (GameObject* g = GameObject::Find("Canvas/Parent/LoadingGroup")) g->SetActive(false);
  StartCoroutine(ActivateLoadedScene(0.7f));
}

eng::Coroutine Logo::ActivateLoadedScene(float t) {
  co_await WaitForSeconds(t);
  if (asyncLoading) asyncLoading->allowSceneActivation = true;
}

void Logo::Update() {
  const float dt = Time::deltaTime;
  if (bAnimScale && logoRectTrans) {
    const float s = animValue * 0.25f + 0.75f;
    logoRectTrans->localScale.x = s;
    logoRectTrans->localScale.y = s;
    if (blackFadeCG) blackFadeCG->alpha = 1.0f - animValue;
  }
  if (animValue > 0.97f && logoRectTrans) {
    // Past 0.97 the logo keeps growing by 0.02 a second, overriding the scale set above.
    logoScaleExtraVal += dt * 0.02f;
    const float s = logoScaleExtraVal + animValue * 0.25f + 0.75f;
    logoRectTrans->localScale.x = s;
    logoRectTrans->localScale.y = s;
  }
  if (logoCG) logoCG->alpha = animValue;
  animValue = smoothDamp(animValue, animTarget, animVel, animTime, dt);
  if (bLoading && asyncLoading) {
    // Rounds to whole percents: 0.456 becomes 0.46.
    const float progress = static_cast<float>(static_cast<int>(asyncLoading->progress * 100.0f + 0.5f)) / 100.0f;
    loadingSmoothValue = smoothDamp(loadingSmoothValue, progress, loadingSmoothVel, 0.6f, dt);
    if (progressImgComp) progressImgComp->fillAmount = loadingSmoothValue * 1.11f;
  }
}
