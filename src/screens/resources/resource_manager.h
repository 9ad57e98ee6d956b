#pragma once

#include "foundation/singleton/singleton_persistent.h"

namespace GamePlay {

// The gameplay resource loader. Minimal until the archives land: loading the
// current hotel's atlases only notes the hotel.
class ResourceManager : public SingletonPersistent<ResourceManager> {
 public:
  void LoadHotelResource();

  int loadedHotel = 0;  // the hotel of the last LoadHotelResource, 0 before any
  int loadCalls = 0;
};

}  // namespace GamePlay
