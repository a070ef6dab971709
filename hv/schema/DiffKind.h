#pragma once

/// The kind of blob that a difference record stands for, which names the schema classes walked.
enum class KaHvDiffData : int {
    kDatabaseHeader = 0,
    kClassMap = 1,
    kObjectData = 2,
};
