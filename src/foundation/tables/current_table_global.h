#pragma once

#include <functional>

#include "foundation/tables/table_global.h"

// The global table in effect. Until a source is set (the table loader sets
// one), this is a record with the built-in defaults, so readers never depend
// on the order of loading. The source is per run.
const TableGlobal& CurrentTableGlobal();
// A source that answers nothing falls back to the built-in defaults.
void SetTableGlobalSource(std::function<const TableGlobal*()> source);
