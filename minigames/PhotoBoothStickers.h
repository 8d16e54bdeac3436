#pragma once

class PhotoBooth;

// The booth's sticker pictures: per category the free ones (unlocked from the start) and the locked
// ones in the order pinatas unlock them, and the fashion pack's four.
class PhotoBoothStickers {
public:
    static void Fill(PhotoBooth& booth);
};
