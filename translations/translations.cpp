// The library only carries the windows' translation as a resource.
