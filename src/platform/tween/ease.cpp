/*
 * Maps tween progress onto an easing curve by running tweeny's functions from 0 to 1, leaving the
 * caller to scale the result.
 */
#include "platform/tween/ease.h"

#include <tweeny/easing.h>

namespace engine {

float Evaluate(Ease ease, float p) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return E::linear.run(p, 0.0f, 1.0f);
    case Ease::OutQuad:
      return E::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::InBack:
      return E::backIn.run(p, 0.0f, 1.0f);
    case Ease::OutBack:
      return E::backOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBack:
      return E::backInOut.run(p, 0.0f, 1.0f);
  }
  // A value outside the enum falls through to unchanged progress.
  return p;
}

}  // namespace engine
