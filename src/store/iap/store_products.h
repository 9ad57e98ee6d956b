#pragma once

#include <vector>

#include "platform/services/store/product_catalogue.h"

class TableManager;

// Every product the shop and the offers sell, from their tables: bundles,
// gem packs, the three starter packs of each hotel and the seasonal offer,
// each product id once (its first row), with a title and the US-dollar
// price of that row. Rows without a product id are left out.
std::vector<services::ProductDefinition> StoreProductDefinitions(const TableManager& tables);
