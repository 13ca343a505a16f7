#pragma once
// The three languages, numbered as "NewLeng" stores them.
enum class Language : int { Russian = 1, English = 2, Portuguese = 3 };
