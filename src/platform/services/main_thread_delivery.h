#pragma once

#include <functional>

namespace services {

// Hands a completion to the main thread at the next frame of the current
// engine, as the outside services' libraries deliver their callbacks there;
// without an engine it runs at once.
void DeliverOnMainThread(std::function<void()> completion);

}  // namespace services
