// The game library gathers every subsystem; this unit keeps it non-empty while it grows.
