// The SDL backend library; this unit keeps it non-empty while it grows.
