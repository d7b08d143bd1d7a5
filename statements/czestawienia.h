#pragma once
// The statements library's module object: the accounting program creates it at login (after
// the transfers module) and deletes it at logout; it owns the library's data module (DMZ).

class QObject;

class CZestawienia {
public:
    CZestawienia();
    ~CZestawienia();
    CZestawienia(const CZestawienia &) = delete;
    CZestawienia &operator=(const CZestawienia &) = delete;
};
