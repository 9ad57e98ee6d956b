/*
 * Supplies the build's store page as default for both rating links.
 */
#include "foundation/tables/table_global.h"

#include "build/game_settings.h"

std::string TableGlobal::DefaultStorePage() { return game_settings::kStorePageUrl; }
