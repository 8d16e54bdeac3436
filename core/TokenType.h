#pragma once

// Pet tokens kept in the save store.
enum class TokenType {
    Carrot = 0,
    Fish = 1,
    Bone = 2,
};
