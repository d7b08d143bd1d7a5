#pragma once
// The libraries' module objects as the programs' main windows hold them: one slot per library,
// created at login in the program's loading order with its progress step and deleted at logout
// in its teardown order. A library that is not part of the build has no factory: its step is skipped and
// its slot stays empty. A library plugs in by giving its row a factory that wraps its module
// object in Modul<T> (and, where the shell reads something right after it, a follow-up).

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Gauge;
}

namespace shell {

class OknoGlowne;

enum class Slot { rep, kartoteka, kontrahent, finanse, rejestr, przelew, zestawienia, materialowka };
constexpr int kLiczbaModulow = 8;

// A module object held by the main window.
class IModul {
public:
    virtual ~IModul() = default;
    // Deletes the library's object; may raise (the teardown reports it with the library's name).
    virtual void vUsun() = 0;
};

template <class T>
class Modul : public IModul {
public:
    explicit Modul(T *obiekt) : m_obiekt(obiekt) {}
    ~Modul() override { delete m_obiekt; }
    void vUsun() override
    {
        T *o = m_obiekt;
        m_obiekt = nullptr;
        delete o;
    }
    T *obiekt() const { return m_obiekt; }

private:
    T *m_obiekt;
};

struct OpisModulu {
    Slot slot;
    QString sPole;       // the main window's member ("rep")
    QString sKlasa;      // the module object's class ("CRep")
    QString sBiblioteka; // the library named when its deletion fails ("printouts")
    int iProcent;        // the loading gauge while it is created; -1 leaves it as it is
    QString sKomentarz;  // the loading panel's comment while it is created
    bool bZPostepem;     // created with the opening-progress gauge
    // Creates the module object (with the gauge when bZPostepem); empty while the library is
    // not part of the build.
    std::function<std::unique_ptr<IModul>(ui::Gauge *postep)> utworz;
    // Runs right after a successful creation (the ledger's menu switches).
    std::function<void(OknoGlowne &okno)> poUtworzeniu;
    int iProcentPo = -1; // the loading gauge once it is created; -1 leaves it as it is
};

// The library name shown when the session object's own deletion fails.
QString sBibliotekaSesji();

} // namespace shell
