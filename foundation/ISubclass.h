#pragma once
// What an object that subscribes to messages of a window answers: when the
// window's previous procedure runs (MsgResponse: 1 after the subscribers,
// 2 before the first, anything else not at all) and what it does with a
// message (WindowProc).

#include <cstdint>

namespace veltra {

class ISubclass {
public:
    virtual ~ISubclass() = default;
    virtual int32_t MsgResponse() const = 0;
    virtual void setMsgResponse(int32_t response) = 0;
    virtual int32_t WindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) = 0;
};

// The answers of MsgResponse.
inline constexpr int32_t emrPostProcess = 1;
inline constexpr int32_t emrPreprocess = 2;

} // namespace veltra
