#pragma once

// How far the advert layer has got with making its adverts.
enum class KVAdMobCreationStatus {
    NotCreated = 0,
    InProgress = 1,
    Created = 2,
};
