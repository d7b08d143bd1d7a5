#pragma once
// What the schemes' editors share: the dataset opened once the editor is built, and the
// numbered checks of a scheme's number and name.

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;
class TfrmQZDane;

namespace kartoteka {

// The editor's dataset opened with the new-row controls hidden; an error is shown and the
// editor stays open on an empty dataset.
void vOtworzEdytor(TfrmQZDane *okno);

// The number required and unique without regard to letter case among the rows of `sTabela`
// other than `iIDRekordu`, the name required; each error goes to `blad` with its control.
void vSprawdzNumerINazwe(const QString &sTabela, int iIDRekordu, QLineEdit *edtNumer, QLineEdit *edtNazwa,
                         const std::function<void(const QString &, QWidget *)> &blad);

} // namespace kartoteka
