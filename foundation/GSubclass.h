#pragma once
// The subscription operations offered as an object, by name.

#include <QObject>
#include <cstdint>

namespace veltra {

class ISubclass;

class GSubclass : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void AttachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg);
    void DetachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg);
    int32_t CurrentMessage() const;
    int32_t CallOldWindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam);
};

} // namespace veltra
