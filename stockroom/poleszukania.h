#pragma once
// The quick-search field of the stock lists: an upper-case edit in the session's even-row colour
// with its clear button beside it.

class QLineEdit;
class QToolButton;
class QWidget;

namespace magazyn {

struct PoleSzukania {
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
};

// Both made as children of `okno`, named edtTekst and btnCzysc; the button shows the medium
// list's clear glyph, or "X" without one. The caller connects the button and lays them out.
PoleSzukania poleSzukania(QWidget *okno);

} // namespace magazyn
