#pragma once

// The category of the pet in the house.
enum class PetType {
    Dog = 0,
    Cat = 1,
    Lion = 2,
    Duckling = 3,
    Rabbit = 4,
};
