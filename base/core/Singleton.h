#pragma once
// A process-wide instance of T, created with T's default constructor on the
// first call of Instance() and kept until the program ends.

template <typename T>
class Singleton {
public:
    /// The one instance of T.
    static T& Instance() {
        static T ms_instance;
        return ms_instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};
