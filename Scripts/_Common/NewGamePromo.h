// NewGamePromo: the promotion of the maker's other games on "Canvas/A/MoreGames". From the
// second launch on it fetches a small record, downloads the picture it names and shows it full
// screen over the main menu; a tap opens the promoted game's link, a close button or the back
// key dismisses it, and loading is given 4 seconds. It also opens the maker's store search page.
#pragma once
#include <string>
#include <vector>

#include "Scripts/_Common/PromoRecord.h"
#include "engine/platform/Http.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class GraphicRaycaster;
class RawImage;
}  // namespace eng

class NewGamePromo : public eng::Component {
  ZK_COMPONENT(NewGamePromo)
 public:
  // The promotion's picture is on screen.
  static inline bool a = false;

  eng::HttpRequestPtr wwwMoreGamesData;
  eng::HttpRequestPtr wwwMoreGamesImg;
  eng::GameObject* loadingParent = nullptr;
  eng::GameObject* loadingRound = nullptr;
  eng::GameObject* loadingTABtn = nullptr;
  eng::GameObject* loadingError = nullptr;
  eng::GameObject* moreGamesUIParent = nullptr;
  eng::RawImage* moreGamesImageComp = nullptr;
  eng::GameObject* goToMoreGamesStoreBtn = nullptr;
  eng::GraphicRaycaster* thisGraphicRaycaster = nullptr;
  std::vector<std::string> moreGamesDataArray;

  void Start() override;
  void OnDestroy() override;

  void ShowLoadedImage();
  void OnLoadingTimeout();
  void OnClickTimeoutAbortBtn();
  void OnClickMoreGamesClose();
  void OnClickMoreGamesImage();
  void OnClickMoreGamesStore();
  void OnClickGMGBtn() { OnClickMoreGamesStore(); }

 private:
  eng::Coroutine Init();
  eng::Coroutine LoadNewGamePromoWwwImage();
  eng::TextureId pictureTexture_ = 0;
};
