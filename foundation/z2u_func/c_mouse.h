#pragma once
// The mouse pointer's position in screen pixels. Created by the
// programmatic identifier "Veltra_z2u_func.c_mouse".

#include <QObject>
#include <cstdint>

namespace veltra::z2u {

class c_mouse : public QObject {
    Q_OBJECT
public:
    explicit c_mouse(QObject* parent = nullptr);

    int32_t getX();
    int32_t getY();
};

} // namespace veltra::z2u
