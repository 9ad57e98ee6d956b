#pragma once

// Why a booster count grew; it names the analytics event of the increase.
enum class CURRENCY_CHANGE_TYPE { EARN = 0, PURCHASE = 1 };
