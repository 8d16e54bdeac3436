#pragma once

// The pinata vault.
class MenuPinata {};
