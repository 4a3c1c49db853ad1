/*
 * Both tweens read and write through a raw pointer to the component, which is also passed as the
 * tween's target so that the tween's life is tied to it.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

Tween DOFade(CanvasGroup& group, float endValue, float duration) {
  CanvasGroup* g = &group;
  return Tweens::To([g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, endValue, duration, g);
}

Tween DOFillAmount(Image& image, float endValue, float duration) {
  Image* i = &image;
  return Tweens::To([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, endValue,
                    duration, i);
}

}  // namespace engine
