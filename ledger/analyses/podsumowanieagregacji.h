#pragma once
// The summary panel of the two aggregation presentations: the amount columns their procedures
// return and the captions the panel shows for them, in the same order.

inline constexpr const char *kPolaPodsumowaniaAgregacji =
    "BO_WN,BO_MA,MIES_WN,MIES_MA,NARAST_WN,NARAST_MA,NARAST_WN_BO,NARAST_MA_BO,"
    "SALDO_POCZ_WN,SALDO_POCZ_MA,SALDO_KON_WN,SALDO_KON_MA";
inline constexpr const char *kOpisyPodsumowaniaAgregacji =
    "Bilans WN,Bilans MA,Miesięczne WN,Miesięczne MA,Narast. WN,Narast. MA,Narast WN b BO,"
    "Narast. MA b BO,Saldo pocz. WN,Saldo pocz. MA,Saldo koń. WN,Saldo koń. MA";
