#pragma once
// Module-wide references: the last screen (or editor) of a class that was
// created, as the screen exports keep it. Code that needs a particular
// screen must hold its own pointer instead: with two modeless screens of one
// class open, the reference names only the newer one.
#include <QPointer>

namespace rg::framework {

template <class T>
class ModuleReference {
public:
    static T* get() { return ref_.data(); }
    static void set(T* screen) { ref_ = screen; }
    // Clears the reference only when it still names this screen.
    static void release(T* screen)
    {
        if (ref_.data() == screen) ref_ = nullptr;
    }

private:
    static inline QPointer<T> ref_;
};

} // namespace rg::framework
