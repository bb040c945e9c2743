// The main window in the user's language: an addition applied once the window has been built from
// its stored form, which it leaves as stored.
#pragma once

#include <QString>

class TForm1;

// In a language the program carries the main window's pictures for ("de", "es"), gives the
// window's buttons, its link and its pictures' descriptions their translated words and its
// pictures their translated lettering, drawn by the same generator as the stored ones. In any
// other language, English and the C locale among them, it changes nothing. Answers whether it
// translated the window.
bool translateMainWindow(TForm1& form, const QString& language);

// The resource holding `picture` ("permian.pic") lettered in `language`.
QString translatedPicturePath(const QString& language, const QString& picture);
