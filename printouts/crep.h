#pragma once
// The printout library's module object: the programs create it after login and delete it at
// logout; it creates and frees the library's data module (dmRep).

namespace ui {
class Gauge;
}

class CRep {
public:
    explicit CRep(ui::Gauge *cgPostep);
    CRep();
    ~CRep();
    CRep(const CRep &) = delete;
    CRep &operator=(const CRep &) = delete;
};
