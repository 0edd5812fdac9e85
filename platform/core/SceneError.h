#pragma once
// Errors a scene can make at run time (a null reference, an index outside a list).
// The engine catches them where it called a hook, logs them naming the object, and
// the frame goes on.
#include <stdexcept>
#include <string>

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when code goes through an empty or destroyed Ref.
class MissingReferenceError : public SceneError {
public:
    using SceneError::SceneError;
};

// Raised when an index falls outside a list the scene supplies.
class IndexError : public SceneError {
public:
    using SceneError::SceneError;
};
