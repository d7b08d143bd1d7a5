#pragma once
// The open items of one settlement account, for the posting editor to take a bill number,
// an amount, a text and (with the transfer to 130) the matching account from. Shown modally
// over the editor; the caller reads iWynik and the current row, then frees the window.

#include "bases/tfrmqzzest.h"

#include <functional>

class TfrmDekretDane;

namespace fb {
class DataSet;
class Query;
} // namespace fb

class TfrmRozrachunekLista : public TfrmQZZest {
    Q_OBJECT
public:
    TfrmRozrachunekLista(TfrmDekretDane *owner, fb::Query *dekrety, int iKontoId, bool bWybor);
    ~TfrmRozrachunekLista() override;

    int iKonto = 0;
    fb::Query *dsDekrety = nullptr;
    // 2 until an item is chosen, 6 after.
    int iWynik = 2;

    void vInicjuj() override;
    void vDrukuj() override;
    void vOdswiez() override;
    // Chooses the current row and closes.
    void vTemp1() override;

    // Shows the window modally as a normal window centred on its owner and returns once it
    // closed; the test suite replaces it to choose a row itself.
    using Pokaz = std::function<void(TfrmRozrachunekLista *)>;
    static Pokaz &pokazModalnie();
};
